// The text area that hides a line its lower edge would cut.

#include "textarea.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMimeData>
#include <cmath>

namespace vitrine::toolkit {

TextArea::TextArea(QWidget* parent)
    : QTextEdit(parent) {
    // The strip below the last whole line is the area's own: paint it as the text's background.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

namespace {
bool holdsSomething(const QMimeData* source) {
    return source && !source->formats().isEmpty();
}
} // namespace

bool TextArea::canInsertFromMimeData(const QMimeData* source) const {
    return holdsSomething(source) && QTextEdit::canInsertFromMimeData(source);
}

void TextArea::insertFromMimeData(const QMimeData* source) {
    if (holdsSomething(source))
        QTextEdit::insertFromMimeData(source);
}

void TextArea::resizeEvent(QResizeEvent* event) {
    showWholeLinesOnly();
    QTextEdit::resizeEvent(event);
}

void TextArea::changeEvent(QEvent* event) {
    QTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        showWholeLinesOnly();
}

void TextArea::showWholeLinesOnly() {
    int hidden = 0;
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) {
        const qreal margin = document()->documentMargin();
        const qreal line = QFontMetricsF(font()).height();
        const int inside = contentsRect().height();
        const int lines = static_cast<int>((inside - margin) / line);
        if (lines >= 1)
            hidden = inside - static_cast<int>(std::ceil(margin + lines * line));
    }
    setViewportMargins(0, 0, 0, std::max(hidden, 0));
}

} // namespace vitrine::toolkit

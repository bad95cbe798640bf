// The one-pixel border drawn around frameless panels.

#include "panelborder.h"

#include <QEvent>
#include <QPainter>

namespace vitrine::toolkit {

// Lays a transparent child over the whole window to draw its outline, and filters the window's
// events to match its size and return to the top of its siblings after a resize.
PanelBorder::PanelBorder(QWidget* window)
    : QWidget(window) {
    setObjectName(QStringLiteral("panelBorder"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(window->rect());
    raise();
    window->installEventFilter(this);
}

void PanelBorder::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    // The pen reaches one pixel past a rectangle's width and height: without the -1 the right and
    // bottom lines would fall outside.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

bool PanelBorder::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        raise();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vitrine::toolkit

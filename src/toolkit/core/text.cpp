// Line breaks and the sizes controls need to show all of their text.

#include "text.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTextEdit>
#include <cmath>

namespace vitrine::toolkit {

QString withLineBreaks(const QString& text) {
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QString firstSentence(const QString& text) {
    const QString flat = withLineBreaks(text).section(QLatin1Char('\n'), 0, 0);
    const qsizetype end = flat.indexOf(QLatin1Char('.'));
    return end > 0 ? flat.left(end + 1) : flat;
}

namespace {

// The room the style leaves for a button's caption or a popup menu's row when the control has
// the given size; the rest of that size is the style's frame, indicator or arrow.
QRect textRoom(const QWidget* control, QSize size) {
    QStyle* style = control->style();
    if (const auto* combo = qobject_cast<const QComboBox*>(control)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.rect = QRect(QPoint(), size);
        return style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField,
                                     combo);
    }
    QStyleOptionButton option;
    option.initFrom(control);
    option.rect = QRect(QPoint(), size);
    option.text = static_cast<const QAbstractButton*>(control)->text();
    QStyle::SubElement room = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(control))
        room = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(control))
        room = QStyle::SE_RadioButtonContents;
    return style->subElementRect(room, &option, control);
}

// A one-line label's text size. Its advance, unlike QLabel::sizeHint(), needs no line layout:
// start-up measures every label once more than it paints it, so this is worth the saving.
QSize oneLineTextSize(const QLabel* label) {
    const QFontMetrics metrics = label->fontMetrics();
    const QString text = label->text();
    if (text.contains(QLatin1Char('\n')))
        return label->sizeHint();
    const QMargins margins = label->contentsMargins();
    const int margin = 2 * label->margin();
    return {metrics.horizontalAdvance(text) + margins.left() + margins.right() + margin,
            metrics.height() + margins.top() + margins.bottom() + margin};
}

} // namespace

QSize sizeShowingAllText(const QWidget* control, QSize designed) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        if (label->wordWrap())
            return {designed.width(),
                    std::max(designed.height(), label->heightForWidth(designed.width()))};
        return designed.expandedTo(oneLineTextSize(label));
    }
    if (const auto* area = qobject_cast<const QTextEdit*>(control)) {
        // The first line and the margin above it; further lines scroll or unfold.
        const qreal firstLine =
            area->document()->documentMargin() + QFontMetricsF(area->font()).height();
        const int height = 2 * area->frameWidth() + static_cast<int>(std::ceil(firstLine));
        return {designed.width(), std::max(designed.height(), height)};
    }
    const auto* combo = qobject_cast<const QComboBox*>(control);
    if (combo || qobject_cast<const QAbstractButton*>(control)) {
        // The longest text the control can show, plus what the style draws around it.
        const QFontMetrics metrics = control->fontMetrics();
        QSize text;
        if (combo) {
            for (int i = 0; i < combo->count(); ++i)
                text = text.expandedTo(metrics.size(Qt::TextSingleLine, combo->itemText(i)));
        } else {
            text = metrics.size(Qt::TextShowMnemonic,
                                static_cast<const QAbstractButton*>(control)->text());
        }
        const QSize frame = designed - textRoom(control, designed).size();
        return designed.expandedTo(text + frame);
    }
    // A field's or group box's preferred size is larger than its text needs: only their
    // minimum counts.
    if (qobject_cast<const QLineEdit*>(control) || qobject_cast<const QGroupBox*>(control))
        return designed.expandedTo(control->minimumSizeHint());
    return designed;
}

QSize fitLabel(QLabel* label, QSize designed) {
    if (!label->wordWrap()) {
        const QSize oneLine = oneLineTextSize(label);
        if (oneLine.width() <= designed.width())
            return designed.expandedTo(oneLine);
        label->setWordWrap(true);
    }
    return {designed.width(), std::max(designed.height(), label->heightForWidth(designed.width()))};
}

} // namespace vitrine::toolkit

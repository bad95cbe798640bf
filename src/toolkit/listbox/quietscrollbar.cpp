#include "quietscrollbar.h"

#include <QStyle>
#include <QStyleOptionSlider>

namespace vitrine::toolkit {

QuietScrollBar::QuietScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {}

QuietScrollBar::Look QuietScrollBar::look() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect handle =
        style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    return {handle, value() == minimum(), value() == maximum(), minimum() < maximum()};
}

void QuietScrollBar::sliderChange(SliderChange change) {
    if (isVisible() && look() == m_shown)
        return;
    QScrollBar::sliderChange(change);
}

void QuietScrollBar::paintEvent(QPaintEvent* event) {
    m_shown = look();
    QScrollBar::paintEvent(event);
}

} // namespace vitrine::toolkit

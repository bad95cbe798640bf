// The scroll bar that repaints only when what it shows changes.

#include "quietscrollbar.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

namespace vitrine::toolkit {

QuietScrollBar::QuietScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {
    // The bar covers its whole rectangle, so what lies behind it need not be painted first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QuietScrollBar::Look QuietScrollBar::look() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect handle =
        style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    return {handle, value() == minimum(), value() == maximum(), minimum() < maximum()};
}

void QuietScrollBar::sliderChange(SliderChange change) {
    if (!isVisible()) {
        QScrollBar::sliderChange(change);
        return;
    }
    if (m_checkQueued)
        return;
    m_checkQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this, change] {
            m_checkQueued = false;
            if (look() != m_shown)
                QScrollBar::sliderChange(change);
        },
        Qt::QueuedConnection);
}

void QuietScrollBar::paintEvent(QPaintEvent* event) {
    m_shown = look();
    {
        // Not every style paints each pixel of the groove: lay the background down first.
        QPainter painter(this);
        painter.fillRect(event->rect(), palette().brush(backgroundRole()));
    }
    QScrollBar::paintEvent(event);
}

} // namespace vitrine::toolkit

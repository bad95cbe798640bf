// The scroll bar that repaints only when what it shows changes.

#include "quietscrollbar.h"

#include "toolkit/core/readerevents.h"

#include <QAccessibleWidget>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimerEvent>

namespace vitrine::toolkit {

namespace {

// The bar as readers see it, a scroll bar with a value, as Qt's own; but without the value
// while the bar holds its news back. QAbstractSlider tells every change of value itself, and
// Qt's AT-SPI bridge passes a value change on only from an object with a value: this keeps
// the program's own moves from reaching readers one by one.
class QuietScrollBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit QuietScrollBarAccessible(QuietScrollBar* bar)
        : QAccessibleWidget(bar, QAccessible::ScrollBar) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return bar()->holdingValueNews() ? nullptr
                                             : static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return QString::number(bar()->value());
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return bar()->value(); }
    void setCurrentValue(const QVariant& value) override { bar()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return bar()->maximum(); }
    QVariant minimumValue() const override { return bar()->minimum(); }
    QVariant minimumStepSize() const override { return bar()->singleStep(); }

private:
    QuietScrollBar* bar() const { return static_cast<QuietScrollBar*>(widget()); }
};

QAccessibleInterface* quietScrollBarFactory(const QString&, QObject* object) {
    if (auto* bar = qobject_cast<QuietScrollBar*>(object))
        return new QuietScrollBarAccessible(bar); // QAccessible's cache owns it
    return nullptr;
}

} // namespace

QuietScrollBar::QuietScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {
    static const bool accessible = [] {
        QAccessible::installFactory(quietScrollBarFactory);
        return true;
    }();
    Q_UNUSED(accessible);
    // The bar covers its whole rectangle, so what lies behind it need not be painted first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void QuietScrollBar::setValueCalmly(int newValue) {
    const int before = value();
    m_holdingValueNews = true;
    setValue(newValue);
    m_holdingValueNews = false;
    if (value() == before || m_valueNews.isActive())
        return;
    if (!m_valueToldAt.isValid() || m_valueToldAt.elapsed() >= valueNewsInterval)
        tellValue();
    else
        m_valueNews.start(int(valueNewsInterval - m_valueToldAt.elapsed()), this);
}

void QuietScrollBar::tellValue() {
    m_valueNews.stop();
    m_valueToldAt.start();
    QAccessibleValueChangeEvent event(this, value());
    tellReaders(&event);
}

void QuietScrollBar::timerEvent(QTimerEvent* event) {
    if (event->timerId() == m_valueNews.timerId()) {
        tellValue();
        return;
    }
    QScrollBar::timerEvent(event);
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

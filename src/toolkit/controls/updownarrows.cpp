// The up/down arrows: two stacked buttons that repeat while the mouse is held.

#include "toolkit/controls/updownarrows.h"

#include "toolkit/controls/accessibleclick.h"
#include "toolkit/core/readerevents.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOption>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QTimer>
#include <functional>
#include <limits>

namespace vitrine::toolkit {

namespace {

constexpr int firstRepeatMs = 300;
constexpr int repeatMs = 75;

// One half of the arrows. It steps at once when the mouse goes down and then repeats while it
// stays down over the button, like a spin box; a click that does not come from the mouse (the
// keyboard, a screen reader's press action, click()) steps once.
class ArrowButton : public QAbstractButton {
public:
    ArrowButton(QStyle::PrimitiveElement arrow, std::function<void()> step, QWidget* parent)
        : QAbstractButton(parent)
        , m_arrow(arrow)
        , m_step(std::move(step)) {
        setFocusPolicy(Qt::NoFocus);
        m_repeat.setSingleShot(true);
        QObject::connect(&m_repeat, &QTimer::timeout, this, [this] {
            if (isDown())
                m_step();
            m_repeat.start(repeatMs);
        });
        QObject::connect(this, &QAbstractButton::clicked, this, [this] {
            if (!m_releasingMouse)
                m_step();
        });
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        QAbstractButton::mousePressEvent(event);
        if (event->button() == Qt::LeftButton && isDown()) {
            m_step();
            m_repeat.start(firstRepeatMs);
        }
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        m_repeat.stop();
        // The press has already stepped: the click that Qt makes of this release must not.
        m_releasingMouse = true;
        QAbstractButton::mouseReleaseEvent(event);
        m_releasingMouse = false;
    }

    void hideEvent(QHideEvent* event) override {
        // No release reaches a hidden button; without this it would go on stepping.
        m_repeat.stop();
        setDown(false);
        QAbstractButton::hideEvent(event);
    }

    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOption option;
        option.initFrom(this);
        option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
        painter.drawPrimitive(QStyle::PE_PanelButtonBevel, option);
        option.rect = rect().adjusted(2, 2, -2, -2);
        painter.drawPrimitive(m_arrow, option);
        // The two halves fill the control: they draw its focus frame, each its own part.
        if (parentWidget()->hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    }

private:
    QStyle::PrimitiveElement m_arrow;
    std::function<void()> m_step;
    QTimer m_repeat;
    bool m_releasingMouse = false;
};

#if QT_CONFIG(accessibility)
// A screen reader steps the arrows with the increase and decrease actions, as it would a spin
// box, and reads the number they step as their value; each half stays a button of its own.
class AccessibleArrows : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleArrows(UpDownArrows* arrows)
        : QAccessibleWidget(arrows, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override {
        return static_cast<UpDownArrows*>(widget())->shownValue();
    }
    // The number is the program's: readers change it by the actions, one step at a time.
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return std::numeric_limits<int>::max(); }
    QVariant minimumValue() const override { return std::numeric_limits<int>::min(); }
    QVariant minimumStepSize() const override { return 1; }

    QStringList actionNames() const override {
        QStringList names;
        if (widget()->isEnabled())
            names << increaseAction() << decreaseAction();
        return names << QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override {
        auto* arrows = static_cast<UpDownArrows*>(widget());
        if (!arrows->isEnabled())
            return QAccessibleWidget::doAction(actionName);
        // Through the halves' clicks, deferred like Qt's buttons, so that a handler never runs
        // inside the screen reader's call.
        if (actionName == increaseAction())
            arrows->upButton()->animateClick();
        else if (actionName == decreaseAction())
            arrows->downButton()->animateClick();
        else
            QAccessibleWidget::doAction(actionName);
    }
};

#endif

} // namespace

UpDownArrows::UpDownArrows(QWidget* parent)
    : QWidget(parent)
    , m_up(new ArrowButton(
          QStyle::PE_IndicatorArrowUp, [this] { emit Up(); }, this))
    , m_down(new ArrowButton(
          QStyle::PE_IndicatorArrowDown, [this] { emit Down(); }, this)) {
#if QT_CONFIG(accessibility)
    installAccessibleInterface<UpDownArrows, AccessibleArrows>();
#endif
    // Reached by Tab, but a click on an arrow leaves the focus where it was; the halves never
    // take it, the keys step through the whole control.
    setFocusPolicy(Qt::TabFocus);
    m_up->setObjectName(QStringLiteral("up"));
    m_down->setObjectName(QStringLiteral("down"));
}

void UpDownArrows::setShownValue(int value) {
    if (value == m_shownValue)
        return;
    m_shownValue = value;
#if QT_CONFIG(accessibility)
    QAccessibleValueChangeEvent event(this, value);
    tellReaders(&event);
#endif
}

void UpDownArrows::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Up) {
            emit Up();
            return;
        }
        if (event->key() == Qt::Key_Down) {
            emit Down();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void UpDownArrows::focusInEvent(QFocusEvent* event) {
    m_up->update();
    m_down->update();
    QWidget::focusInEvent(event);
}

void UpDownArrows::focusOutEvent(QFocusEvent* event) {
    m_up->update();
    m_down->update();
    QWidget::focusOutEvent(event);
}

void UpDownArrows::resizeEvent(QResizeEvent* event) {
    const int upHeight = height() / 2;
    m_up->setGeometry(0, 0, width(), upHeight);
    m_down->setGeometry(0, upHeight, width(), height() - upHeight);
    QWidget::resizeEvent(event);
}

} // namespace vitrine::toolkit

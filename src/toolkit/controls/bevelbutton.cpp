// The bevel button: drawn pressed in while its Value is True; a click only raises Action.

#include "toolkit/controls/bevelbutton.h"

#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace vitrine::toolkit {

namespace {
constexpr int bevelHeight = 22;
} // namespace

BevelButton::BevelButton(QWidget* parent)
    : BevelButton(QString(), parent) {}

BevelButton::BevelButton(const QString& caption, QWidget* parent)
    : QAbstractButton(parent) {
    setText(caption);
    // Without the focus the drawer could not be opened from the keyboard.
    setFocusPolicy(Qt::StrongFocus);
    // Checkable so that screen readers hear whether it is pressed in; the check state only ever
    // mirrors Value.
    setCheckable(true);
    // A screen reader's toggle sets the check state directly: take it as a click.
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        if (on == m_value)
            return;
        setChecked(m_value);
        emit Action();
    });
    connect(this, &QAbstractButton::clicked, this, &BevelButton::Action);
}

void BevelButton::setValue(bool pressedIn) {
    if (m_value == pressedIn)
        return;
    m_value = pressedIn;
    setChecked(pressedIn);
    update();
}

QSize BevelButton::sizeHint() const {
    QStyleOptionButton option;
    option.initFrom(this);
    option.text = text();
    const QSize textSize = fontMetrics().size(Qt::TextShowMnemonic, text());
    const QSize hint = style()->sizeFromContents(QStyle::CT_PushButton, &option, textSize, this);
    return {hint.width(), bevelHeight};
}

void BevelButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.text = text();
    option.features = QStyleOptionButton::None;
    if (isDown() || m_value)
        option.state |= QStyle::State_Sunken;
    else
        option.state |= QStyle::State_Raised;
    if (m_value)
        option.state |= QStyle::State_On;
    painter.drawControl(QStyle::CE_PushButton, option);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

void BevelButton::keyPressEvent(QKeyEvent* event) {
    // Space is the button's own key; Return presses it too, as it does a push button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        animateClick();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

} // namespace vitrine::toolkit

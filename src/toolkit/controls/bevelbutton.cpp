// The bevel button: drawn pressed in while its Value is True; a click only raises Action.

#include "toolkit/controls/bevelbutton.h"

#include "toolkit/controls/accessibleclick.h"
#include "toolkit/core/readerevents.h"
#include "toolkit/core/readerroles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace vitrine::toolkit {

namespace {
constexpr int bevelHeight = 22;

#if QT_CONFIG(accessibility)
// Pressed exactly while its Value is True, which readers of a toggle button say "pressed" /
// "not pressed"; not checkable, which would make it a check box. Its press and toggle actions
// click, as a user does.
class AccessibleBevel : public AccessibleClickable {
public:
    explicit AccessibleBevel(BevelButton* button)
        : AccessibleClickable(button) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return bevel()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = bevel()->Value();
        return state;
    }

private:
    BevelButton* bevel() const { return static_cast<BevelButton*>(widget()); }
};

#endif

} // namespace

BevelButton::BevelButton(QWidget* parent)
    : BevelButton(QString(), parent) {}

BevelButton::BevelButton(const QString& caption, QWidget* parent)
    : ValueButton(parent) {
#if QT_CONFIG(accessibility)
    installAccessibleInterface<BevelButton, AccessibleBevel>();
#endif
    setReaderRole(this, ReaderRole::ToggleButton);
    setText(caption);
    // Without the focus the drawer could not be opened from the keyboard.
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, this, &BevelButton::Action);
}

void BevelButton::setValue(bool pressedIn) {
    if (!changeValue(pressedIn))
        return;
#if QT_CONFIG(accessibility)
    QAccessible::State changed;
    changed.pressed = true;
    QAccessibleStateChangeEvent event(this, changed);
    tellReaders(&event);
    // Qt's bridge sends no change of the pressed state.
    announcePressedState(this, pressedIn);
#endif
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
    if (isDown() || Value())
        option.state |= QStyle::State_Sunken;
    else
        option.state |= QStyle::State_Raised;
    if (Value())
        option.state |= QStyle::State_On;
    painter.drawControl(QStyle::CE_PushButton, option);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

} // namespace vitrine::toolkit

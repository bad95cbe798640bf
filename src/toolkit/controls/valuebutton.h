// The shape the bevel button and the disclosure triangle share.

#pragma once

#include <QAbstractButton>

namespace vitrine::toolkit {

// A button with a Value of True or False, which it draws, and an Action signal that a click
// raises. Space presses it, as any button; Return and Enter too, as a push button.
class ValueButton : public QAbstractButton {
    Q_OBJECT

public:
    bool Value() const { return m_value; }

signals:
    void Action();

protected:
    using QAbstractButton::QAbstractButton;

    // Sets the value and repaints; false when it already had it.
    bool changeValue(bool value);
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_value = false;
};

} // namespace vitrine::toolkit

// The bevel button control.

#pragma once

#include "toolkit/controls/valuebutton.h"

namespace vitrine::toolkit {

// A bevel button showing its caption, without menu or icon. Its Value is set by the program
// only: True shows it pressed in. A click does not change Value; it only emits Action().
class BevelButton : public ValueButton {
    Q_OBJECT

public:
    explicit BevelButton(QWidget* parent = nullptr);
    explicit BevelButton(const QString& caption, QWidget* parent = nullptr);

    void setValue(bool pressedIn);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vitrine::toolkit

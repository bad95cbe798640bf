// The floating window.

#pragma once

#include "SecondaryWindow.h"

#include "toolkit/core/singleinstance.h"
#include "toolkit/frames/floatingwindow.h"

class QLabel;
class QPushButton;

namespace vitrine {

// The floating window that shows what a floating window is: a text and a button that closes
// it. There is at most one; a closed one is forgotten.
class WinFloat : public secondary::SecondaryWindow<toolkit::FloatingWindow>,
                 public toolkit::SingleInstance<WinFloat> {
    Q_OBJECT
public:
    // The open floating window, made (not shown) when there is none and then owned by `owner`.
    static WinFloat& instance(QWidget* owner);

    QLabel* StaticText1 = nullptr;
    QPushButton* PushButton1 = nullptr;

    void PushButton1_Action();

protected:
    void CreateControls0_() override;

private:
    explicit WinFloat(QWidget* owner);
};

} // namespace vitrine

// The drawer window.

#pragma once

#include "SecondaryWindow.h"

#include "toolkit/core/singleinstance.h"
#include "toolkit/frames/drawerwindow.h"

class QTextEdit;

namespace vitrine {

// The drawer that shows what a drawer is: an editable text about drawers and the bevel button
// that opens them. Only ever hidden between uses, so one drawer, with what was typed in it,
// lasts as long as the program.
class WinDrawer : public secondary::SecondaryWindow<toolkit::DrawerWindow>,
                  public toolkit::SingleInstance<WinDrawer> {
    Q_OBJECT
public:
    // The drawer, made (hidden) on first use.
    static WinDrawer& instance();

    QTextEdit* TextAreaWinDraw1 = nullptr;

protected:
    void CreateControls0_() override;

private:
    WinDrawer();
};

} // namespace vitrine

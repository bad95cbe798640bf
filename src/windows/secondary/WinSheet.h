// The sheet window.

#pragma once

#include "SecondaryWindow.h"

#include "toolkit/core/singleinstance.h"
#include "toolkit/frames/sheetwindow.h"

class QLabel;
class QPushButton;

namespace vitrine {

// The sheet that shows what a sheet is: an explanation, a default button and a cancel button,
// either of which closes it. While it is up the menu commands are withdrawn. Each opening is a
// new sheet: a closed one is forgotten.
class WinSheet : public secondary::SecondaryWindow<toolkit::SheetWindow>,
                 public toolkit::SingleInstance<WinSheet> {
    Q_OBJECT
public:
    // The open sheet, made (not shown) when there is none.
    static WinSheet& instance();

    QLabel* StaticTextSheetWin1 = nullptr;
    QPushButton* PushButtOk = nullptr;
    QPushButton* PushButtAnnul = nullptr;

    void PushButtOk_Action();
    void PushButtAnnul_Action();

protected:
    void CreateControls0_() override;
    void Event_Open() override;
    // A quit while the sheet is up is refused here, before any window has gone.
    bool Event_CancelClose(bool appQuitting) override;
    void Event_Close() override;

private:
    WinSheet();
};

} // namespace vitrine

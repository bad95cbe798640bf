#pragma once

#include "toolkit/frames/sheetwindow.h"

class QLabel;
class QPushButton;

namespace vitrine {

// The sheet that shows what a sheet is: an explanation, a default button and a cancel button,
// either of which closes it. While it is up the menu commands are withdrawn. Each opening is a
// new sheet: a closed one is forgotten.
class WinSheet : public toolkit::SheetWindow {
    Q_OBJECT
public:
    // The open sheet, made (not shown) when there is none.
    static WinSheet& instance();
    // The open sheet, or none; never makes one.
    static WinSheet* existing();

    QLabel* StaticTextSheetWin1 = nullptr;
    QPushButton* PushButtOk = nullptr;
    QPushButton* PushButtAnnul = nullptr;

    void PushButtOk_Action();
    void PushButtAnnul_Action();

protected:
    void Layout() override;
    void CreateControls() override;
    void _CreateControls0();
    void Event_Open() override;
    void Event_Close() override;

private:
    WinSheet();
};

} // namespace vitrine

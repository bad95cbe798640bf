// The sheet window and its two buttons.

#include "WinSheet.h"

#include "SecondaryTables.h"

#include "app/App.h"
#include "common/Localization.h"
#include "toolkit/core/text.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace vitrine {
WinSheet& WinSheet::instance() {
    return instanceMadeBy([] { return new WinSheet; }); // deletes itself once closed
}

WinSheet::WinSheet() {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("WinSheet"));
    build();
}

void WinSheet::Layout() {
    secondary::layOut(*this, Localization::Program::Untitled(), secondary::sheet::window);
}

void WinSheet::CreateControls() {
    CreateControls0_();
}

void WinSheet::CreateControls0_() {
    StaticTextSheetWin1 = secondary::addText(
        *this, "StaticTextSheetWin1", toolkit::withLineBreaks(Localization::StTxt_WinSheet1()),
        secondary::sheet::StaticTextSheetWin1);
    // Screen readers name the window by its text; its title stays the one it has always had.
    setAccessibleName(toolkit::firstSentence(Localization::StTxt_WinSheet1()));

    PushButtOk = secondary::addButton(*this, "PushButtOk", Localization::Btn_Ok(),
                                      secondary::sheet::PushButtOk);
    connect(PushButtOk, &QPushButton::clicked, this, &WinSheet::PushButtOk_Action);

    PushButtAnnul = secondary::addButton(*this, "PushButtAnnul", Localization::Btn_Annuler(),
                                         secondary::sheet::PushButtAnnul);
    connect(PushButtAnnul, &QPushButton::clicked, this, &WinSheet::PushButtAnnul_Action);

    setDefaultButton(PushButtOk);
    setCancelButton(PushButtAnnul);
    setTabOrder(PushButtOk, PushButtAnnul);
}

void WinSheet::PushButtOk_Action() {
    Close();
}

void WinSheet::PushButtAnnul_Action() {
    Close();
}

void WinSheet::Event_Open() {
    // Menus shown at once (the macOS menu bar, screen readers) follow without waiting.
    App::instance().setMenusAvailable(false);
}

bool WinSheet::Event_CancelClose(bool appQuitting) {
    if (!appQuitting)
        return false;
    App::instance().Beep();
    return true;
}

void WinSheet::Event_Close() {
    App::instance().setMenusAvailable(true);
}

} // namespace vitrine

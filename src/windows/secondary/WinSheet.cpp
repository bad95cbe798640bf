// The sheet window and its two buttons.

#include "WinSheet.h"

#include "app/App.h"
#include "common/Localization.h"
#include "toolkit/core/text.h"

#include <QLabel>
#include <QPushButton>

namespace vitrine {
namespace {

using namespace table::shorthand;

// clang-format off
const Row rows[] = {
    {"StaticTextSheetWin1", kind::WrappedText{}, {20, 14, 560, 127}, L | T | R | B, nullptr, 0, Key::StTxt_WinSheet1, keep<&WinSheet::StaticTextSheetWin1>},
    {"PushButtOk", kind::PushButton{}, {462, 173, 118, 20}, R | B, nullptr, 0, Key::Btn_Ok, keep<&WinSheet::PushButtOk>},
    {"PushButtAnnul", kind::PushButton{}, {332, 173, 118, 20}, R | B, nullptr, 0, Key::Btn_Annuler, keep<&WinSheet::PushButtAnnul>},
};
// clang-format on
const secondary::Table sheetTable{
    "WinSheet", &Localization::Program::Untitled, {600, 213}, {64, 64}, rows};

} // namespace

WinSheet& WinSheet::instance() {
    return instanceMadeBy([] { return new WinSheet; }); // deletes itself once closed
}

WinSheet::WinSheet()
    : SecondaryWindow(sheetTable) {
    build();
}

void WinSheet::CreateControls0_() {
    SecondaryWindow::CreateControls0_();
    // Screen readers name the window by its text; its title stays the one it has always had.
    setAccessibleName(toolkit::firstSentence(Localization::StTxt_WinSheet1()));
    connect(PushButtOk, &QPushButton::clicked, this, &WinSheet::PushButtOk_Action);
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

// The drawer that slides out of the main window.

#include "WinDrawer.h"

#include "common/Localization.h"
#include "toolkit/core/text.h"

#include <QTextEdit>

namespace vitrine {
namespace {

using namespace table::shorthand;

// clang-format off
const Row rows[] = {
    {"TextAreaWinDraw1", kind::TypingArea{}, {20, 14, 374, 98}, L | T | R | B, nullptr, 0, Key::TxtAr_WinDraw1, keep<&WinDrawer::TextAreaWinDraw1>},
};
// clang-format on
const secondary::Table drawerTable{
    "WinDrawer", &Localization::Program::Untitled, {414, 126}, {64, 64}, rows};

} // namespace

WinDrawer& WinDrawer::instance() {
    // Deletes itself once closed, which only quitting does.
    return instanceMadeBy([] { return new WinDrawer; });
}

WinDrawer::WinDrawer()
    : SecondaryWindow(drawerTable) {
    build();
}

void WinDrawer::CreateControls0_() {
    SecondaryWindow::CreateControls0_();
    // Screen readers name the window by its text; its title stays the one it has always had.
    setAccessibleName(toolkit::firstSentence(Localization::TxtAr_WinDraw1()));
}

} // namespace vitrine

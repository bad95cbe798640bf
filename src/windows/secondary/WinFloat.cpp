// The floating window that shows what a floating window is.

#include "WinFloat.h"

#include "common/Localization.h"

#include <QLabel>
#include <QPushButton>

namespace vitrine {
namespace {

using namespace table::shorthand;

// clang-format off
const Row rows[] = {
    {"StaticText1", kind::WrappedText{}, {20, 14, 322, 107}, L | T | R | B, nullptr, 0, Key::TxtAr_WinDraw1, keep<&WinFloat::StaticText1>},
    {"PushButton1", kind::PushButton{}, {262, 136, 80, 20}, R | B, nullptr, 0, Key::Btn_Fermer, keep<&WinFloat::PushButton1>},
};
// clang-format on
const secondary::Table floatTable{
    "WinFloat", &Localization::Program::FloatTitle, {362, 176}, {64, 64}, rows};

} // namespace

WinFloat& WinFloat::instance(QWidget* owner) {
    // Deletes itself once closed.
    return instanceMadeBy([owner] { return new WinFloat(owner); });
}

WinFloat::WinFloat(QWidget* owner)
    : SecondaryWindow(floatTable, owner) {
    build();
}

void WinFloat::CreateControls0_() {
    SecondaryWindow::CreateControls0_();
    // Screen readers name a window by its title; its text, the drawer's, would make it sound
    // like the drawer. The text explains it.
    setAccessibleDescription(StaticText1->text());
    connect(PushButton1, &QPushButton::clicked, this, &WinFloat::PushButton1_Action);
}

void WinFloat::PushButton1_Action() {
    Close();
}

} // namespace vitrine

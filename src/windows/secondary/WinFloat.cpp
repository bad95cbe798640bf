// The floating window that shows what a floating window is.

#include "WinFloat.h"

#include "SecondaryTables.h"

#include "common/Localization.h"
#include "toolkit/core/text.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace vitrine {

WinFloat& WinFloat::instance(QWidget* owner) {
    // Deletes itself once closed.
    return instanceMadeBy([owner] { return new WinFloat(owner); });
}

WinFloat::WinFloat(QWidget* owner)
    : toolkit::FloatingWindow(owner) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("WinFloat"));
    build();
}

void WinFloat::Layout() {
    secondary::layOut(*this, Localization::Program::FloatTitle(), secondary::floating::window);
}

void WinFloat::CreateControls() {
    CreateControls0_();
}

void WinFloat::CreateControls0_() {
    StaticText1 = secondary::addText(*this, "StaticText1",
                                     toolkit::withLineBreaks(Localization::TxtAr_WinDraw1()),
                                     secondary::floating::StaticText1);
    // Screen readers name a window by its title; its text, the drawer's, would make it sound
    // like the drawer. The text explains it.
    setAccessibleDescription(StaticText1->text());

    PushButton1 = secondary::addButton(*this, "PushButton1", Localization::Btn_Fermer(),
                                       secondary::floating::PushButton1);
    PushButton1->setAutoDefault(false);
    connect(PushButton1, &QPushButton::clicked, this, &WinFloat::PushButton1_Action);
}

void WinFloat::PushButton1_Action() {
    Close();
}

} // namespace vitrine

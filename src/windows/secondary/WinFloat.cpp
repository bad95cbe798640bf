// The floating window that shows what a floating window is.

#include "WinFloat.h"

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
    setTitle(Localization::Program::FloatTitle());
    setContentSize(362, 176);
    setMinimumContentSize(64, 64);
    setResizeable(true);
}

void WinFloat::CreateControls() {
    CreateControls0_();
}

void WinFloat::CreateControls0_() {
    StaticText1 = new QLabel(toolkit::withLineBreaks(Localization::TxtAr_WinDraw1()), content());
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setWordWrap(true);
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Screen readers name the window by its text; its title stays the one it has always had.
    setAccessibleName(toolkit::firstSentence(Localization::TxtAr_WinDraw1()));
    place(StaticText1, 20, 14, 322, 107, LockLeft | LockTop | LockRight | LockBottom);

    PushButton1 = new QPushButton(Localization::Btn_Fermer(), content());
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setAutoDefault(false);
    place(PushButton1, 262, 136, 80, 20, LockRight | LockBottom);
    connect(PushButton1, &QPushButton::clicked, this, &WinFloat::PushButton1_Action);
}

void WinFloat::PushButton1_Action() {
    Close();
}

} // namespace vitrine

// The floating window that shows what a floating window is.

#include "WinFloat.h"

#include "common/Localization.h"
#include "toolkit/core/fontscale.h"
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
    const QSize size = toolkit::scaled(QSize(362, 176), toolkit::layoutScale());
    setContentSize(size.width(), size.height());
    setMinimumContentSize(64, 64);
    setResizeable(true);
}

void WinFloat::CreateControls() {
    CreateControls0_();
}

void WinFloat::CreateControls0_() {
    const qreal scale = toolkit::layoutScale();
    StaticText1 = new QLabel(toolkit::withLineBreaks(Localization::TxtAr_WinDraw1()), content());
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setWordWrap(true);
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Screen readers name a window by its title; its text, the drawer's, would make it sound
    // like the drawer. The text explains it.
    setAccessibleDescription(StaticText1->text());
    place(StaticText1, toolkit::scaled(QRect(20, 14, 322, 107), scale),
          LockLeft | LockTop | LockRight | LockBottom);

    PushButton1 = new QPushButton(Localization::Btn_Fermer(), content());
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setAutoDefault(false);
    place(PushButton1, toolkit::scaled(QRect(262, 136, 80, 20), scale), LockRight | LockBottom);
    connect(PushButton1, &QPushButton::clicked, this, &WinFloat::PushButton1_Action);
}

void WinFloat::PushButton1_Action() {
    Close();
}

} // namespace vitrine

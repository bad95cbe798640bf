// The sheet window and its two buttons.

#include "WinSheet.h"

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
    setTitle(Localization::Program::Untitled());
    setContentSize(600, 213);
    setMinimumContentSize(64, 64);
    setResizeable(true);
}

void WinSheet::CreateControls() {
    CreateControls0_();
}

void WinSheet::CreateControls0_() {
    const Locks all = LockLeft | LockTop | LockRight | LockBottom;
    StaticTextSheetWin1 =
        new QLabel(toolkit::withLineBreaks(Localization::StTxt_WinSheet1()), content());
    StaticTextSheetWin1->setObjectName(QStringLiteral("StaticTextSheetWin1"));
    StaticTextSheetWin1->setWordWrap(true);
    StaticTextSheetWin1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Screen readers name the window by its text; its title stays the one it has always had.
    setAccessibleName(toolkit::firstSentence(Localization::StTxt_WinSheet1()));
    place(StaticTextSheetWin1, 20, 14, 560, 127, all);

    PushButtOk = new QPushButton(Localization::Btn_Ok(), content());
    PushButtOk->setObjectName(QStringLiteral("PushButtOk"));
    place(PushButtOk, 462, 173, 118, 20, LockRight | LockBottom);
    connect(PushButtOk, &QPushButton::clicked, this, &WinSheet::PushButtOk_Action);

    PushButtAnnul = new QPushButton(Localization::Btn_Annuler(), content());
    PushButtAnnul->setObjectName(QStringLiteral("PushButtAnnul"));
    place(PushButtAnnul, 332, 173, 118, 20, LockRight | LockBottom);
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
    App& app = App::instance();
    app.DrapMenu = false;
    // Menus shown at once (the macOS menu bar, screen readers) follow without waiting.
    app.EnableMenuItems();
}

bool WinSheet::Event_CancelClose(bool appQuitting) {
    if (!appQuitting)
        return false;
    App::instance().Beep();
    return true;
}

void WinSheet::Event_Close() {
    App& app = App::instance();
    app.DrapMenu = true;
    app.EnableMenuItems();
}

} // namespace vitrine

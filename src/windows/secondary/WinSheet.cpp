// The sheet window and its two buttons.

#include "WinSheet.h"

#include "app/App.h"
#include "common/Localization.h"
#include "toolkit/core/fontscale.h"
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
    const QSize size = toolkit::scaled(QSize(600, 213), toolkit::layoutScale());
    setContentSize(size.width(), size.height());
    setMinimumContentSize(64, 64);
    setResizeable(true);
}

void WinSheet::CreateControls() {
    CreateControls0_();
}

void WinSheet::CreateControls0_() {
    const Locks all = LockLeft | LockTop | LockRight | LockBottom;
    const qreal scale = toolkit::layoutScale();
    StaticTextSheetWin1 =
        new QLabel(toolkit::withLineBreaks(Localization::StTxt_WinSheet1()), content());
    StaticTextSheetWin1->setObjectName(QStringLiteral("StaticTextSheetWin1"));
    StaticTextSheetWin1->setWordWrap(true);
    StaticTextSheetWin1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Screen readers name the window by its text; its title stays the one it has always had.
    setAccessibleName(toolkit::firstSentence(Localization::StTxt_WinSheet1()));
    place(StaticTextSheetWin1, toolkit::scaled(QRect(20, 14, 560, 127), scale), all);

    PushButtOk = new QPushButton(Localization::Btn_Ok(), content());
    PushButtOk->setObjectName(QStringLiteral("PushButtOk"));
    place(PushButtOk, toolkit::scaled(QRect(462, 173, 118, 20), scale), LockRight | LockBottom);
    connect(PushButtOk, &QPushButton::clicked, this, &WinSheet::PushButtOk_Action);

    PushButtAnnul = new QPushButton(Localization::Btn_Annuler(), content());
    PushButtAnnul->setObjectName(QStringLiteral("PushButtAnnul"));
    place(PushButtAnnul, toolkit::scaled(QRect(332, 173, 118, 20), scale), LockRight | LockBottom);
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

// A document window and its place in the Window menu.

#include "WinDoc.h"

#include "app/App.h"
#include "app/MenuBar1.h"
#include "common/Localization.h"
#include "toolkit/core/textarea.h"

#include <QPushButton>
#include <QTextEdit>

namespace vitrine {

WinDoc* WinDoc::create() {
    return new WinDoc;
} // deletes itself once closed

WinDoc::WinDoc()
    : toolkit::Window(Frame::Document) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("WinDoc"));
    build();
}

void WinDoc::Layout() {
    setMenuBarModel(&MenuBar1::instance());
    setTitle(Localization::Program::Untitled());
    setContentSize(608, 740);
    setMinimumContentSize(64, 64);
    setResizeable(true);
}

void WinDoc::CreateControls() {
    CreateControls0_();
}

void WinDoc::CreateControls0_() {
    TextArea1 = new toolkit::TextArea(content());
    TextArea1->setObjectName(QStringLiteral("TextArea1"));
    TextArea1->setPlainText(Localization::TxtAr_WinDoc());
    TextArea1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TextArea1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TextArea1->setTabChangesFocus(true);
    place(TextArea1, 20, 20, 568, 658, LockLeft | LockTop | LockRight | LockBottom);

    PushButton1 = new QPushButton(Localization::Btn_Fermer(), content());
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setAutoDefault(false);
    place(PushButton1, 508, 700, 80, 20, LockRight | LockBottom);
    connect(PushButton1, &QPushButton::clicked, this, &WinDoc::PushButton1_Action);
}

void WinDoc::PushButton1_Action() {
    Close();
}

void WinDoc::Event_Activate() {
    App& app = App::instance();
    if (app.FenetrFront == this)
        return;
    app.FenetrFront = this;
    app.CheckWinMenu(Title());
}

bool WinDoc::Event_CancelClose(bool /*appQuitting*/) {
    App::instance().ActuMenuF(Title(), false);
    return false;
}

} // namespace vitrine

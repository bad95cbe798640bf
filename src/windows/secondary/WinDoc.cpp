// A document window and its place in the Window menu.

#include "WinDoc.h"

#include "app/App.h"
#include "app/MenuBar1.h"
#include "common/Localization.h"
#include "toolkit/core/fontscale.h"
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
    const QSize size = toolkit::scaled(QSize(608, 740), toolkit::layoutScale());
    setContentSize(size.width(), size.height());
    setMinimumContentSize(64, 64);
    setResizeable(true);
}

void WinDoc::CreateControls() {
    CreateControls0_();
}

void WinDoc::CreateControls0_() {
    const qreal scale = toolkit::layoutScale();
    TextArea1 = new toolkit::TextArea(content());
    TextArea1->setObjectName(QStringLiteral("TextArea1"));
    TextArea1->setPlainText(Localization::TxtAr_WinDoc());
    TextArea1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TextArea1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TextArea1->setTabChangesFocus(true);
    place(TextArea1, toolkit::scaled(QRect(20, 20, 568, 658), scale),
          LockLeft | LockTop | LockRight | LockBottom);

    PushButton1 = new QPushButton(Localization::Btn_Fermer(), content());
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setAutoDefault(false);
    place(PushButton1, toolkit::scaled(QRect(508, 700, 80, 20), scale), LockRight | LockBottom);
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

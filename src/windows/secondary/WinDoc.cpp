// A document window and its place in the Window menu.

#include "WinDoc.h"

#include "SecondaryTables.h"

#include "app/App.h"
#include "app/MenuBar1.h"
#include "common/Localization.h"
#include "toolkit/core/textarea.h"

#include <QPushButton>
#include <QTextEdit>

namespace vitrine {

// Runs a document window from its making to its closing and keeps the application's menus
// informed. The constructor calls build, the Layout and CreateControls overrides supply title,
// sizes, text and button, and activating or closing the window reports its title to App.
WinDoc* WinDoc::create() {
    return new WinDoc;
} // deletes itself once closed

WinDoc::WinDoc()
    : toolkit::Window(Frame::Document) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("WinDoc"));
    // Called from this constructor, virtual calls reach WinDoc's overrides; from the base class's
    // constructor they would not.
    build();
}

void WinDoc::Layout() {
    setMenuBarModel(&MenuBar1::instance());
    secondary::layOut(*this, Localization::Program::Untitled(), secondary::doc::window);
}

void WinDoc::CreateControls() {
    CreateControls0_();
}

void WinDoc::CreateControls0_() {
    TextArea1 = secondary::addTextArea(*this, "TextArea1", Localization::TxtAr_WinDoc(),
                                       secondary::doc::TextArea1);
    PushButton1 = secondary::addButton(*this, "PushButton1", Localization::Btn_Fermer(),
                                       secondary::doc::PushButton1);
    PushButton1->setAutoDefault(false);
    connect(PushButton1, &QPushButton::clicked, this, &WinDoc::PushButton1_Action);
}

void WinDoc::PushButton1_Action() {
    Close();
}

void WinDoc::Event_Activate() {
    App::instance().windowCameForward(this, Title());
}

bool WinDoc::Event_CancelClose(bool /*appQuitting*/) {
    // The entry is found by title, so the title must still be the one the menu lists. Returning
    // false lets the close go on.
    App::instance().ActuMenuF(Title(), false);
    return false;
}

} // namespace vitrine

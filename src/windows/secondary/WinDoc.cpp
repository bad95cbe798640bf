// A document window and its place in the Window menu.

#include "WinDoc.h"

#include "app/App.h"
#include "app/MenuBar1.h"
#include "common/Localization.h"

#include <QPushButton>
#include <QTextEdit>

namespace vitrine {
namespace {

using namespace table::shorthand;

// clang-format off
const Row rows[] = {
    {"TextArea1", kind::TypingArea{}, {20, 20, 568, 658}, L | T | R | B, nullptr, 0, Key::TxtAr_WinDoc, keep<&WinDoc::TextArea1>},
    {"PushButton1", kind::PushButton{}, {508, 700, 80, 20}, R | B, nullptr, 0, Key::Btn_Fermer, keep<&WinDoc::PushButton1>},
};
// clang-format on
const secondary::Table docTable{
    "WinDoc", &Localization::Program::Untitled, {608, 740}, {64, 64}, rows};

} // namespace

WinDoc* WinDoc::create() {
    return new WinDoc; // deletes itself once closed
}

WinDoc::WinDoc()
    : SecondaryWindow(docTable, Frame::Document) {
    // Called here and not in a base constructor, because virtual calls made there would not yet
    // reach this class's Layout() and CreateControls0_().
    build();
}

void WinDoc::Layout() {
    setMenuBarModel(&MenuBar1::instance());
    SecondaryWindow::Layout();
}

void WinDoc::CreateControls0_() {
    SecondaryWindow::CreateControls0_();
    // The base call above has to come first: building the rows is what fills PushButton1, which is
    // null until then.
    connect(PushButton1, &QPushButton::clicked, this, &WinDoc::PushButton1_Action);
}

void WinDoc::PushButton1_Action() {
    Close();
}

void WinDoc::Event_Activate() {
    App::instance().windowCameForward(this, Title());
}

bool WinDoc::Event_CancelClose(bool /*appQuitting*/) {
    // The window names itself by its title, as in Event_Activate(). The answer false lets the
    // close go ahead whether or not the program is quitting, so the menu is told here, beforehand.
    App::instance().ActuMenuF(Title(), false);
    return false;
}

} // namespace vitrine

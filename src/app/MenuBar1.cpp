// The application's menu bar, its items built in menu order, and the look-ups by name.

#include "MenuBar1.h"

#include "common/Localization.h"
#include "toolkit/core/application.h"

#include <QCoreApplication>
#include <memory>
#include <utility>

namespace vitrine {
namespace {

// Not owned by the static: a static's destructor runs after Qt's own statics are gone when the
// program leaves through exit(), and the bar's menus are widgets. The application lets it go.
MenuBar1*& slot() {
    static MenuBar1* bar = nullptr;
    return bar;
}

using Role = toolkit::MenuItem::Role;

toolkit::MenuItem* makeItem(const QString& name, bool autoEnable, const QString& text,
                            const QKeySequence& shortcut = {}, Role role = Role::Plain) {
    auto item = std::make_unique<toolkit::MenuItem>(role);
    item->setName(name);
    item->setAutoEnable(autoEnable);
    item->setText(text);
    item->setKeyboardShortcut(shortcut);
    return item.release();
}

// "Cmd+N" and its kin: Qt shows and handles Ctrl as the Command key on macOS.
QKeySequence cmd(Qt::Key key) {
    return QKeySequence(Qt::CTRL | key);
}

} // namespace

MenuBar1& MenuBar1::instance() {
    MenuBar1*& bar = slot();
    if (!bar) {
        bar = new MenuBar1;
        // Goes at the latest when the application object goes, before its widgets do.
        qAddPostRoutine(&MenuBar1::release);
    }
    return *bar;
}

void MenuBar1::release() {
    qRemovePostRoutine(&MenuBar1::release);
    delete std::exchange(slot(), nullptr);
}

MenuBar1::MenuBar1() {
    Untitled0();
    Untitled1();
    Untitled2();
}

void MenuBar1::Untitled0() {
    Append(makeItem(QStringLiteral("FileMenu"), true, Localization::Menu_Fichier()));
    toolkit::MenuItem* file = Child(QStringLiteral("FileMenu"));
    file->Append(makeItem(QStringLiteral("FichNouvDoc"), false, Localization::Menu_FichNouv(),
                          cmd(Qt::Key_N)));
    file->Append(makeItem(QStringLiteral("FichFermer"), false, Localization::Menu_FichierCloseWin(),
                          cmd(Qt::Key_W)));
    file->Append(makeItem(QStringLiteral("FichierPrefs"), false, Localization::Menu_Preferences(),
                          {}, Role::Preferences));
    file->Append(makeItem(QStringLiteral("FichierQuitter"), false,
                          Localization::Program::MenuQuit(), cmd(Qt::Key_Q), Role::Quit));
}

void MenuBar1::Untitled1() {
    Append(makeItem(QStringLiteral("EditMenu"), true, Localization::Menu_Edit()));
    toolkit::MenuItem* edit = Child(QStringLiteral("EditMenu"));
    edit->Append(
        makeItem(QStringLiteral("EditCut"), true, Localization::Menu_EditCut(), cmd(Qt::Key_X)));
    edit->Append(
        makeItem(QStringLiteral("EditCopy"), true, Localization::Menu_EditCopy(), cmd(Qt::Key_C)));
    edit->Append(makeItem(QStringLiteral("EditPaste"), true, Localization::Menu_EditPaste(),
                          cmd(Qt::Key_V)));
    edit->Append(makeItem(QStringLiteral("EditClear"), true, Localization::Menu_EditClear()));
    edit->Append(makeItem(QStringLiteral("UntitledMenu0"), true, QStringLiteral("-")));
    edit->Append(makeItem(QStringLiteral("EditSelectAll"), true, Localization::Menu_EditSelectAll(),
                          cmd(Qt::Key_A)));
}

void MenuBar1::Untitled2() {
    Append(makeItem(QStringLiteral("MenuWin"), true, Localization::Menu_Window()));
    auto entry = std::make_unique<toolkit::MenuItem>();
    entry->setName(QStringLiteral("MenuFprin"));
    entry->setAutoEnable(false);
    entry->setIndex(0);
    entry->setText(Localization::Menu_WinMain());
    Child(QStringLiteral("MenuWin"))->Append(entry.release());
}

MenuFprin::MenuFprin() {
    setName(QStringLiteral("MenuFprin"));
    setAutoEnable(false);
    setIndex(0);
    setText(Localization::Menu_WinMain());
    setKeyboardShortcut({});
    // Takes its place in the Window menu, which owns it from now on.
    MenuBar1::instance().installClone(this);
}

namespace menu {

static toolkit::MenuBar* appBar() {
    toolkit::Application* app = toolkit::Application::instance();
    return app ? app->menuBar() : nullptr;
}

toolkit::MenuItem* find(const QString& name) {
    toolkit::MenuBar* bar = appBar();
    return bar ? bar->lookup(name) : nullptr;
}

toolkit::MenuItem* MenuFprin(qint32 index) {
    toolkit::MenuBar* bar = appBar();
    return bar ? bar->lookup(QStringLiteral("MenuFprin"), index) : nullptr;
}

toolkit::MenuItem* FichNouvDoc() {
    return find(QStringLiteral("FichNouvDoc"));
}

toolkit::MenuItem* FichFermer() {
    return find(QStringLiteral("FichFermer"));
}

toolkit::MenuItem* FichierQuitter() {
    return find(QStringLiteral("FichierQuitter"));
}

} // namespace menu

} // namespace vitrine

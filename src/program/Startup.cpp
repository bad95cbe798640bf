// Start-up and shut-down of the program: translation, application object, menus, main window.

#include "Startup.h"

#include "Language.h"
#include "app/App.h"
#include "app/MenuBar1.h"
#include "toolkit/frames/waylandclient.h"
#include "windows/main/WinMain.h"
#include "windows/secondary/WinDoc.h"

#include <QApplication>
#include <QPointer>
#include <utility>

namespace vitrine {
namespace {

// No Qt object is owned by a static: when the program leaves through exit() (Qt does so when
// the display goes), static destructors run after Qt's own statics are gone. Shutdown_ lets
// them go, at the latest when the application object goes.
App*& appSlot() {
    static App* app = nullptr;
    return app;
}

} // namespace

int Main_() {
    Startup_();
    const int code = QApplication::exec();
    Shutdown_();
    return code;
}

void Startup_() {
    QCoreApplication::setApplicationName(QStringLiteral("Vitrine"));
    installTranslations();
    InitFileTypes_();
    NewAppInstance_();
    ApplicationAddMenuHandlers_();
    MakeDefaultView_();
}

void InitFileTypes_() {
    // The program opens no documents from files.
}

void NewAppInstance_() {
    // The core knows nothing of the frames above it; they meet here, before any window shows.
    toolkit::Window::setActivationRequest(&toolkit::wayland::activateFromKeyboardFocus);
    appSlot() = new App;
    appSlot()->setMenuBar(&MenuBar1::instance());
    qAddPostRoutine(&Shutdown_);
}

void ApplicationAddMenuHandlers_() {
    App& app = App::instance();
    app.addMenuHandler(QStringLiteral("MenuFprin"),
                       [&app](int index) { return app.MenuFprin_Action(index); });
    app.addMenuHandler(QStringLiteral("FichNouvDoc"),
                       [&app](int) { return app.FichNouvDoc_Action(); });
    app.addMenuHandler(QStringLiteral("FichFermer"),
                       [&app](int) { return app.FichFermer_Action(); });
    using toolkit::edit::Command;
    app.addEditCommand(QStringLiteral("EditCut"), Command::Cut);
    app.addEditCommand(QStringLiteral("EditCopy"), Command::Copy);
    app.addEditCommand(QStringLiteral("EditPaste"), Command::Paste);
    app.addEditCommand(QStringLiteral("EditClear"), Command::Clear);
    app.addEditCommand(QStringLiteral("EditSelectAll"), Command::SelectAll);
}

void MakeDefaultView_() {
    App& app = App::instance();
    QObject::connect(&app, &App::documentWanted, &app, [](const QString& title) {
        WinDoc* window = WinDoc::create();
        window->setTitle(title);
        window->Show();
    });
    app.setMainWindow(&WinMain::instance());
}

void Shutdown_() {
    // Windows closed on the way out are deleted later; let that happen while the menus they
    // show still exist, then let the rest go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Deleting one window can delete others it owns (a popup's list): gather them first.
    QList<QPointer<toolkit::Window>> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<toolkit::Window*>(widget))
            windows.append(window);
    }
    for (const QPointer<toolkit::Window>& window : windows)
        delete window.data();
    if (appSlot())
        appSlot()->setMenuBar(nullptr);
    MenuBar1::release();
    delete std::exchange(appSlot(), nullptr);
    removeTranslations();
    qRemovePostRoutine(&Shutdown_);
}

} // namespace vitrine

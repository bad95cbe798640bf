// Start-up and shut-down of the program: translation, application object, menus, main window.

#include "Startup.h"

#include "App.h"
#include "MenuBar1.h"
#include "windows/main/WinMain.h"

#include <QApplication>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace vitrine {
namespace {

std::unique_ptr<App>& appSlot() {
    static std::unique_ptr<App> app;
    return app;
}

std::unique_ptr<QTranslator>& translatorSlot() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

// The only outside input: the user's language picks the translation of the catalogue.
void installTranslation() {
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(QLocale(), QStringLiteral("vitrine"), QStringLiteral("_"),
                         QStringLiteral(":/i18n"))) {
        QCoreApplication::installTranslator(translator.get());
        translatorSlot() = std::move(translator);
    }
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
    installTranslation();
    InitFileTypes_();
    NewAppInstance_();
    ApplicationAddMenuHandlers_();
    MakeDefaultView_();
}

void InitFileTypes_() {
    // The program opens no documents from files.
}

void NewAppInstance_() {
    appSlot() = std::make_unique<App>();
    appSlot()->setMenuBar(&MenuBar1::instance());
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
    WinMain::instance();
}

void Shutdown_() {
    // Windows closed on the way out are deleted later; let that happen while the menus they
    // show still exist, then let the rest go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<toolkit::Window*>(widget))
            delete widget;
    }
    if (appSlot())
        appSlot()->setMenuBar(nullptr);
    MenuBar1::release();
    appSlot().reset();
    if (translatorSlot()) {
        QCoreApplication::removeTranslator(translatorSlot().get());
        translatorSlot().reset();
    }
}

} // namespace vitrine

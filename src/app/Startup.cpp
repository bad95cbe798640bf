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

int _Main() {
    _Startup();
    const int code = QApplication::exec();
    _Shutdown();
    return code;
}

void _Startup() {
    QCoreApplication::setApplicationName(QStringLiteral("Vitrine"));
    installTranslation();
    _InitFileTypes();
    _NewAppInstance();
    _ApplicationAddMenuHandlers();
    _MakeDefaultView();
}

void _InitFileTypes() {
    // The program opens no documents from files.
}

void _NewAppInstance() {
    appSlot() = std::make_unique<App>();
    appSlot()->setMenuBar(&MenuBar1::instance());
}

void _ApplicationAddMenuHandlers() {
    App& app = App::instance();
    app.addMenuHandler(QStringLiteral("MenuFprin"),
                       [&app](int index) { return app._MenuFprin_Action(index); });
    app.addMenuHandler(QStringLiteral("FichNouvDoc"),
                       [&app](int) { return app._FichNouvDoc_Action(); });
    app.addMenuHandler(QStringLiteral("FichFermer"),
                       [&app](int) { return app._FichFermer_Action(); });
}

void _MakeDefaultView() {
    WinMain::instance();
}

void _Shutdown() {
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

// Start-up and shut-down of the program: translation, application object, menus, main window.

#include "Startup.h"

#include "App.h"
#include "MenuBar1.h"
#include "toolkit/frames/waylandclient.h"
#include "toolkit/listbox/listboxaccessible.h"
#include "windows/main/WinMain.h"
#include "windows/secondary/WinDoc.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>
#include <memory>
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

// The program's translation and Qt's own, installed for the chosen language.
QList<QPointer<QTranslator>>& translatorSlots() {
    static QList<QPointer<QTranslator>> translators;
    return translators;
}

void installTranslator(const QString& file, const QString& folder) {
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(file, folder)) {
        QCoreApplication::installTranslator(translator.get());
        translatorSlots().append(translator.release());
    }
}

// The only outside input: the user's languages pick the translation. Qt's own texts (a text
// field's context menu, standard buttons) follow in the same language, French included; where
// Qt's translations are not installed they stay as Qt has them.
void installTranslation() {
    const QString language = chooseLanguage(QLocale().uiLanguages(), builtInTranslations());
    if (language != builtInLanguage())
        installTranslator(QStringLiteral("vitrine_") + language, QStringLiteral(":/i18n"));
    installTranslator(QStringLiteral("qtbase_") + language,
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

} // namespace

QString builtInLanguage() {
    return QStringLiteral("fr");
}

QStringList builtInTranslations() {
    QStringList languages;
    const QStringList files =
        QDir(QStringLiteral(":/i18n")).entryList({QStringLiteral("vitrine_*.qm")}, QDir::Files);
    for (const QString& file : files)
        languages << file.mid(8).chopped(3); // between "vitrine_" and ".qm"
    return languages;
}

QString chooseLanguage(const QStringList& uiLanguages, const QStringList& available) {
    for (const QString& entry : uiLanguages) {
        // "en-Latn-US" is tried whole, as "en_Latn_US", then as its language "en".
        QString whole = entry;
        whole.replace(QLatin1Char('-'), QLatin1Char('_'));
        const QString language = whole.section(QLatin1Char('_'), 0, 0).toLower();
        if (language == builtInLanguage())
            return builtInLanguage();
        for (const QString& name : {whole, language}) {
            for (const QString& code : available) {
                if (code.compare(name, Qt::CaseInsensitive) == 0)
                    return code;
            }
        }
    }
    return builtInLanguage();
}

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
    // The toolkit's layers know nothing of each other; they meet here, above them all, before
    // the application object and any list exist.
    toolkit::installListboxAccessibility();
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
    for (const QPointer<QTranslator>& translator : std::exchange(translatorSlots(), {})) {
        QCoreApplication::removeTranslator(translator);
        delete translator.data();
    }
    qRemovePostRoutine(&Shutdown_);
}

} // namespace vitrine

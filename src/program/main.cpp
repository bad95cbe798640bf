// The program's entry point: the command line, the start watched, the desktop's settings, then
// the start-up and the event loop.

#include "CommandLine.h"
#include "Language.h"
#include "StartDiagnosis.h"
#include "Startup.h"
#include "toolkit/core/accessibilitybus.h"
#include "toolkit/core/application.h"
#include "toolkit/core/quitsignals.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <clocale>
#include <cstring>
#if defined(Q_OS_UNIX)
#include <langinfo.h>
#endif

namespace {

// Every size rendered from the icon at build time, so that each window and the task bar get a
// sharp picture whichever size they ask for.
QIcon programIcon() {
    QIcon icon;
    const QDir sizes(QStringLiteral(":/icons"));
    for (const QFileInfo& file : sizes.entryInfoList(QDir::Files))
        icon.addFile(file.filePath());
    return icon;
}

// Qt takes all 8-bit text for UTF-8 whatever the locale, but under the plain C locale (LANG=C)
// Xlib still reads it as ASCII, and the window titles it sets for older tools lose their
// accents. That locale asks for no language, not for 7-bit text: keep it, in UTF-8.
void useUtf8UnderTheCLocale() {
#if defined(Q_OS_UNIX)
    if (std::strcmp(nl_langinfo(CODESET), "ANSI_X3.4-1968") == 0)
        std::setlocale(LC_CTYPE, "C.UTF-8");
#endif
}

// Ending the session, Ctrl+C or a closed terminal: the quit sequence, without asking; a window
// that refuses (a sheet is down) does not keep the program from ending.
void quitOnSignal(QApplication* application) {
    vitrine::toolkit::onQuitSignal(application, [] {
        vitrine::toolkit::Application* app = vitrine::toolkit::Application::instance();
        if (!app || !app->quitSequence())
            QCoreApplication::exit(0);
    });
}

} // namespace

int main(int argc, char** argv) {
    using namespace vitrine;
    // First of all, so that a session ending during the start is not missed either.
    toolkit::catchQuitSignals();
    const CommandLineRequest request = readCommandLine(argc, argv);
    if (!request.run)
        return request.exitCode;
    if (!request.language.isEmpty())
        forceLanguage(request.language);
    StartDiagnosis diagnosis(request);
    if (!diagnosis.displayWorthTrying())
        return NoDisplayExit;
    toolkit::avoidHungAccessibilityBus();
    // Desktops match the running windows to the launcher and its icon by the desktop file's
    // name (Wayland) or by the window class, which Qt takes from the application name (X11).
    QGuiApplication::setDesktopFileName(QStringLiteral(VITRINE_APP_ID));
    QGuiApplication::setApplicationName(QStringLiteral("Vitrine"));
    // Also sets the C library's locale from the environment.
    const std::unique_ptr<QApplication> application = diagnosis.connectToDisplay(argc, argv);
    toolkit::passKeysOnOnceAccessibilityBusGoes();
    diagnosis.watchForLostDisplay();
    quitOnSignal(application.get());
    QApplication::setApplicationVersion(QStringLiteral(VITRINE_VERSION));
    QApplication::setWindowIcon(programIcon());
    useUtf8UnderTheCLocale();
    return Main_();
}

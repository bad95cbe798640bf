// The program's entry point.

#include "app/Startup.h"

#include <QApplication>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>
#include <QTranslator>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#if defined(Q_OS_UNIX)
#include <langinfo.h>
#endif

namespace {

// Exit codes besides 0, as the manual page lists them.
constexpr int NoDisplay = 1;
constexpr int BadCommandLine = 2;

// Qt's own message when no display can be opened is a dump about platform plugins; say plainly
// what is missing instead.
bool displayAvailable() {
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
#else
    return true;
#endif
}

// A Wayland display that is named but not there makes the Wayland library print its own error
// before Qt tries X11: forget it, so that X11 or our own message is all the user sees.
void forgetUnreachableWaylandDisplay() {
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    const QString name = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (name.isEmpty() || qEnvironmentVariableIsSet("WAYLAND_SOCKET"))
        return;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString socket = QDir::isAbsolutePath(name) ? name
                           : runtime.isEmpty()        ? QString()
                                                      : QDir(runtime).filePath(name);
    if (socket.isEmpty() || !QFileInfo::exists(socket))
        qunsetenv("WAYLAND_DISPLAY");
#endif
}

void sayNoDisplay() {
    std::fputs("Vitrine needs a graphical display and none was found (neither DISPLAY nor "
               "WAYLAND_DISPLAY is set, or the display they name cannot be reached): run it "
               "from a desktop session, or under a virtual one with 'xvfb-run -a'.\n",
               stderr);
}

// While the application connects to the display, a fatal message can only mean that the display
// named by the environment cannot be reached (a stale remote session): Qt would abort with a
// core dump and advice to reinstall.
void displayUnreachable(QtMsgType type, const QMessageLogContext&, const QString&) {
    if (type != QtFatalMsg)
        return;
    sayNoDisplay();
    std::_Exit(NoDisplay);
}

void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// What the command line asks for: an answer to print and the code to leave with, or a run.
struct Request {
    bool run = true;
    int exitCode = 0;
    QString language; // --lang, empty when not given
};

// --help and --version must answer without a display, so the command line is read under a
// core application, before the GUI one exists. Qt's own GUI options (-platform, -style...)
// are therefore unknown here: their environment variables do the same.
Request readCommandLine(int& argc, char** argv) {
    const QCoreApplication core(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Shows the standard elements of a graphical interface, each one live "
                       "beside\nits explanation."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    const QCommandLineOption language(
        QStringLiteral("lang"),
        QStringLiteral("Show Vitrine in this language (fr, en...) rather than the desktop's. "
                       "A language Vitrine does not have gives its built-in French."),
        QStringLiteral("code"));
    parser.addOptions({help, version, language});

    Request request;
    QString error;
    if (!parser.parse(QCoreApplication::arguments()))
        error = parser.errorText();
    else if (!parser.positionalArguments().isEmpty())
        error = QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments()[0]);
    if (!error.isEmpty()) {
        print(stderr,
              QStringLiteral("vitrine: %1\nTry 'vitrine --help' for the options.\n").arg(error));
        request.run = false;
        request.exitCode = BadCommandLine;
    } else if (parser.isSet(help)) {
        print(stdout, parser.helpText());
        request.run = false;
    } else if (parser.isSet(version)) {
        print(stdout, QStringLiteral("Vitrine %1\n").arg(QStringLiteral(VITRINE_VERSION)));
        request.run = false;
    }
    request.language = parser.value(language);
    return request;
}

// The start-up loads the translation of QLocale()'s language (vitrine_<code> from :/i18n),
// French being built in: making the chosen language the default locale is how --lang reaches
// it. A language with no translation falls back to French, not to the desktop's language, so
// that what the user sees does not depend on where the request failed.
void chooseLanguage(const QString& code) {
    const QLocale asked(code);
    if (asked.language() == QLocale::French) {
        QLocale::setDefault(asked);
        return;
    }
    if (asked.language() != QLocale::C) {
        QTranslator probe;
        if (probe.load(asked, QStringLiteral("vitrine"), QStringLiteral("_"),
                       QStringLiteral(":/i18n"))) {
            QLocale::setDefault(asked);
            return;
        }
    }
    print(stderr, QStringLiteral("vitrine: no translation for the language '%1'; showing the "
                                 "built-in French.\n")
                      .arg(code));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
}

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

} // namespace

int main(int argc, char** argv) {
    const Request request = readCommandLine(argc, argv);
    if (!request.run)
        return request.exitCode;
    if (!request.language.isEmpty())
        chooseLanguage(request.language);
    forgetUnreachableWaylandDisplay();
    if (!displayAvailable()) {
        sayNoDisplay();
        return NoDisplay;
    }
    // Desktops match the running windows to the launcher and its icon by the desktop file's
    // name (Wayland) or by the window class, which Qt takes from the application name (X11).
    QGuiApplication::setDesktopFileName(QStringLiteral(VITRINE_APP_ID));
    QGuiApplication::setApplicationName(QStringLiteral("Vitrine"));
    const QtMessageHandler previous = qInstallMessageHandler(displayUnreachable);
    QApplication application(argc, argv); // sets the C library's locale from the environment
    qInstallMessageHandler(previous);
    QApplication::setApplicationVersion(QStringLiteral(VITRINE_VERSION));
    QApplication::setWindowIcon(programIcon());
    useUtf8UnderTheCLocale();
    return vitrine::Main_();
}

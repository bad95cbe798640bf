// The program's entry point.

#include "app/Startup.h"
#include "toolkit/core/accessibilitybus.h"
#include "toolkit/core/application.h"
#include "toolkit/core/quitsignals.h"

#include <QApplication>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>
#include <QRegularExpression>
#include <QThread>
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
constexpr int NoDisplay = 1; // none, or the platform or the display refused, or it went away
constexpr int BadCommandLine = 2;

void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// What the command line asks for: an answer to print and the code to leave with, or a run.
struct Request {
    bool run = true;
    int exitCode = 0;
    QString language; // --lang, empty when not given
    QString platform; // Qt's -platform, empty when not given
    QString display;  // Qt's -display, empty when not given
};

// Qt's own options, which QApplication takes out of the command line itself: those of
// QGuiApplication, of its X11 platform and of QApplication. Qt reads them with one dash or two.
struct QtOption {
    const char* name;
    bool takesValue;
};
constexpr QtOption qtOptions[] = {
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"reverse", false},
    {"session", true},
    {"display", true},
    {"geometry", true},
    {"title", true},
    {"icon", true},
    {"name", true},
    {"visual", true},
    {"sync", false},
    {"nograb", false},
    {"dograb", false},
    {"style", true},
    {"stylesheet", true},
    {"widgetcount", false},
    {"testability", false},
};
// Those Qt also reads as -name=value.
constexpr const char* qtOptionsWithEquals[] = {"style", "stylesheet", "qmljsdebugger"};

const QtOption* qtOption(QStringView argument) {
    if (!argument.startsWith(u'-'))
        return nullptr;
    const QStringView name = argument.mid(argument.startsWith(u"--") ? 2 : 1);
    for (const QtOption& option : qtOptions) {
        if (name == QLatin1StringView(option.name))
            return &option;
    }
    static constexpr QtOption withEquals{"", false};
    for (const char* prefix : qtOptionsWithEquals) {
        if (name.startsWith(QLatin1StringView(prefix) + u'='))
            return &withEquals;
    }
    return nullptr;
}

// --help and --version must answer without a display, so the command line is read under a
// core application, before the GUI one exists. Qt's own options are checked here and left in
// argv for the GUI application to act on; the program's own keep their double dash.
Request readCommandLine(int& argc, char** argv) {
    const QCoreApplication core(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Shows the standard elements of a graphical interface, each one live "
                       "beside\nits explanation. Qt's own options (-platform, -style, "
                       "-display, -reverse...) are\naccepted too."));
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
    const QStringList arguments = QCoreApplication::arguments();
    QStringList ours{arguments.value(0)};
    for (qsizetype i = 1; i < arguments.size() && error.isEmpty(); ++i) {
        const QString& argument = arguments[i];
        if (argument == u"--") {
            ours += arguments.mid(i);
            break;
        }
        if (const QtOption* option = qtOption(argument)) {
            if (!option->takesValue)
                continue;
            if (++i == arguments.size()) {
                error = QStringLiteral("Missing value after '%1'.").arg(argument);
                break;
            }
            const QStringView name = QStringView(argument).mid(argument.startsWith(u"--") ? 2 : 1);
            if (name == u"platform")
                request.platform = arguments[i];
            else if (name == u"display")
                request.display = arguments[i];
            continue;
        }
        const bool ownOption = argument == u"-h" || argument == u"-v" || argument == u"--help" ||
                               argument == u"--version" || argument == u"--lang" ||
                               argument.startsWith(u"--lang=");
        if (argument.startsWith(u'-') && argument.size() > 1 && !ownOption) {
            error = QStringLiteral("Unknown option: %1").arg(argument);
            break;
        }
        ours << argument;
        if (argument == u"--lang" && i + 1 < arguments.size())
            ours << arguments[++i]; // its code, whatever it looks like
    }
    if (error.isEmpty() && !parser.parse(ours))
        error = parser.errorText();
    else if (error.isEmpty() && !parser.positionalArguments().isEmpty())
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
    if (request.run)
        request.language = parser.value(language);
    return request;
}

// A Wayland display that is named but not there makes the Wayland library print its own error
// before Qt tries X11: forget it, so that X11 or our own message is all the user sees. Returns
// the name forgotten.
QString forgetUnreachableWaylandDisplay() {
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    const QString name = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (name.isEmpty() || qEnvironmentVariableIsSet("WAYLAND_SOCKET"))
        return {};
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString socket = QDir::isAbsolutePath(name) ? name
                           : runtime.isEmpty()        ? QString()
                                                      : QDir(runtime).filePath(name);
    if (socket.isEmpty() || !QFileInfo::exists(socket)) {
        qunsetenv("WAYLAND_DISPLAY");
        return name;
    }
#endif
    return {};
}

// The display each platform would use, as named by the command line or the environment.
QString displayNamedFor(const QString& platform, const Request& request) {
    if (platform.startsWith(u"xcb"))
        return !request.display.isEmpty() ? request.display : qEnvironmentVariable("DISPLAY");
    if (platform.startsWith(u"wayland")) {
        const QString name = qEnvironmentVariable("WAYLAND_DISPLAY");
        return name.isEmpty() ? QStringLiteral("wayland-0") : name;
    }
    return {};
}

void sayNoDisplay() {
    std::fputs("Vitrine needs a graphical display and none was found (neither DISPLAY nor "
               "WAYLAND_DISPLAY is set): run it from a desktop session, or under a virtual one "
               "with 'xvfb-run -a'.\n",
               stderr);
}

// What Qt says while the application object connects to the display. It is kept back: when
// the start fails, Qt's own words are a dump about plugins and advice to reinstall, and one
// line naming the platform and the display says more.
struct StartMessage {
    QtMsgType type;
    const char* category;
    QString text;
};
struct Start {
    QtMessageHandler previous = nullptr;
    QList<StartMessage> held;
    const Request* request = nullptr;
    QString forgottenWayland;
    bool displayNamed = false;
};
Start* s_start = nullptr;

void sayWhyNoStart(const QString& fatal) {
    const Start& start = *s_start;
    QString missing;
    QString refused;
    static const QRegularExpression plugin(QStringLiteral("Qt platform plugin \"([^\"]*)\""));
    for (const StartMessage& message : start.held) {
        const QRegularExpressionMatch match = plugin.match(message.text);
        if (!match.hasMatch())
            continue;
        if (message.text.contains(u"Could not find"))
            missing = match.captured(1);
        else
            refused = match.captured(1);
    }
    if (!missing.isEmpty() && refused.isEmpty()) {
        const qsizetype at = fatal.indexOf(u"Available platform plugins are: ");
        const QString available =
            at < 0 ? QString() : fatal.mid(at + 32).section(u'.', 0, 0).trimmed();
        print(stderr, QStringLiteral("vitrine: Qt has no platform \"%1\"%2.\n")
                          .arg(missing, available.isEmpty()
                                            ? QString()
                                            : QStringLiteral(" (it has: %1)").arg(available)));
        return;
    }
    // Qt's Wayland platform has a display even unnamed: "wayland-0".
    const QString display = displayNamedFor(refused, *start.request);
    if (!display.isEmpty()) {
        print(stderr, QStringLiteral("vitrine: the platform \"%1\" cannot open the display "
                                     "\"%2\".\n")
                          .arg(refused, display));
    } else if (!start.forgottenWayland.isEmpty()) {
        print(stderr, QStringLiteral("vitrine: the Wayland display \"%1\" cannot be reached.\n")
                          .arg(start.forgottenWayland));
    } else if (!start.displayNamed || refused.isEmpty()) {
        sayNoDisplay();
    } else {
        print(stderr,
              QStringLiteral("vitrine: the platform \"%1\" could not start.\n").arg(refused));
    }
}

void holdWhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        s_start->held.append({type, context.category, text});
        return;
    }
    sayWhyNoStart(text);
    std::_Exit(NoDisplay);
}

// The messages kept back, for a start that went well after all.
void passOnHeldMessages() {
    for (const StartMessage& message : std::as_const(s_start->held)) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category);
        s_start->previous(message.type, context, message.text);
    }
    s_start->held.clear();
}

// Once running, a lost display connection makes Qt say so and call exit(1) from inside the
// event loop (X11), or _exit(1) (Wayland). Qt's line is replaced by ours, and what Qt says
// after it is only the same loss again. The windows, menus and application object go first
// thing in exit(), before any static is destroyed: a function registered with atexit() then
// runs before everything registered earlier, Qt's statics included, and outside the message
// handler, where Qt would print what the shutdown says past any handler.
QtMessageHandler s_forward = nullptr;
QString s_displayName;
bool s_displayLost = false;

void shutDownAfterLostDisplay() {
    vitrine::Shutdown_();
}

void watchForLostDisplay(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (s_displayLost)
        return;
    const bool lost = type == QtWarningMsg &&
                      (text.startsWith(u"The X11 connection broke") ||
                       text.startsWith(u"The Wayland connection broke") ||
                       text.startsWith(u"The Wayland connection experienced a fatal error"));
    if (!lost) {
        s_forward(type, context, text);
        return;
    }
    s_displayLost = true;
    print(stderr, QStringLiteral("vitrine: the connection to the display \"%1\" was lost; "
                                 "Vitrine ends.\n")
                      .arg(s_displayName));
    std::fflush(stderr);
    if (QCoreApplication::instance() &&
        QThread::currentThread() == QCoreApplication::instance()->thread())
        std::atexit(shutDownAfterLostDisplay);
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
    // First of all, so that a session ending during the start is not missed either.
    vitrine::toolkit::catchQuitSignals();
    const Request request = readCommandLine(argc, argv);
    if (!request.run)
        return request.exitCode;
    if (!request.language.isEmpty())
        chooseLanguage(request.language);
    Start start;
    start.request = &request;
    start.forgottenWayland = forgetUnreachableWaylandDisplay();
    start.displayNamed = !request.display.isEmpty() || qEnvironmentVariableIsSet("DISPLAY") ||
                         qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
                         !start.forgottenWayland.isEmpty();
    // A platform that needs no display (offscreen, vnc...) is worth a try without one.
    if (!start.displayNamed && request.platform.isEmpty() &&
        !qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        sayNoDisplay();
        return NoDisplay;
    }
    vitrine::toolkit::avoidHungAccessibilityBus();
    // Desktops match the running windows to the launcher and its icon by the desktop file's
    // name (Wayland) or by the window class, which Qt takes from the application name (X11).
    QGuiApplication::setDesktopFileName(QStringLiteral(VITRINE_APP_ID));
    QGuiApplication::setApplicationName(QStringLiteral("Vitrine"));
    s_start = &start;
    start.previous = qInstallMessageHandler(holdWhileStarting);
    QApplication application(argc, argv); // sets the C library's locale from the environment
    qInstallMessageHandler(start.previous);
    passOnHeldMessages();
    s_start = nullptr;
    vitrine::toolkit::passKeysOnOnceAccessibilityBusGoes();

    s_displayName = displayNamedFor(QGuiApplication::platformName(), request);
    s_forward = qInstallMessageHandler(watchForLostDisplay);
    // Ending the session, Ctrl+C or a closed terminal: the quit sequence, without asking; a
    // window that refuses (a sheet is down) does not keep the program from ending.
    vitrine::toolkit::onQuitSignal(&application, [] {
        vitrine::toolkit::Application* app = vitrine::toolkit::Application::instance();
        if (!app || !app->quitSequence())
            QCoreApplication::exit(0);
    });
    QApplication::setApplicationVersion(QStringLiteral(VITRINE_VERSION));
    QApplication::setWindowIcon(programIcon());
    useUtf8UnderTheCLocale();
    return vitrine::Main_();
}

// Reading the command line: the program's options answered, Qt's checked and left to Qt.

#include "CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

namespace vitrine {
namespace {

// Qt's own options, which QApplication takes out of the command line itself: those of
// QGuiApplication, of its X11 platform and of QApplication. Qt reads them with one dash or two.
struct QtOption {
    const char* name;
    // True when the value is the next argument, which the reading loop then skips unexamined.
    bool takesValue;
};
// An option absent from this table is refused as unknown, and a wrong flag makes the loop either
// swallow the next argument or read a value as an option.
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

// Returns an entry with static lifetime, or null when the argument is not one of Qt's; the caller
// needs only its takesValue.
const QtOption* qtOption(QStringView argument) {
    if (!argument.startsWith(u'-'))
        return nullptr;
    const QStringView name = argument.mid(argument.startsWith(u"--") ? 2 : 1);
    for (const QtOption& option : qtOptions) {
        if (name == QLatin1StringView(option.name))
            return &option;
    }
    // Stands for every -name=value form: the value sits in the same argument, so "-style=fusion"
    // must not consume the one after it.
    static constexpr QtOption withEquals{"", false};
    for (const char* prefix : qtOptionsWithEquals) {
        if (name.startsWith(QLatin1StringView(prefix) + u'='))
            return &withEquals;
    }
    return nullptr;
}

} // namespace

// Sorts the arguments in one pass: Qt's are checked and skipped, the program's own gathered in
// `ours` for the parser, which would reject Qt's as unknown.
CommandLineRequest readCommandLine(int& argc, char** argv) {
    // QCoreApplication::arguments() needs an application object; this one is gone on return,
    // leaving room for the GUI one, as only one may exist at a time.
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

    CommandLineRequest request;
    QString error;
    const QStringList arguments = QCoreApplication::arguments();
    // The parser takes the first entry for the program's name and skips it.
    QStringList ours{arguments.value(0)};
    for (qsizetype i = 1; i < arguments.size() && error.isEmpty(); ++i) {
        const QString& argument = arguments[i];
        if (argument == u"--") {
            // The parser treats all that follows "--" as positional, so "-- -style" ends as an
            // unexpected argument.
            ours += arguments.mid(i);
            break;
        }
        if (const QtOption* option = qtOption(argument)) {
            if (!option->takesValue)
                continue;
            // Steps onto the value, whatever it looks like: in "-title --help", "--help" is the
            // title and no help is shown.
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
        // Long names need both dashes: the parser's default would read "-help" as the short
        // options h, e, l and p, so it is refused below instead.
        const bool ownOption = argument == u"-h" || argument == u"-v" || argument == u"--help" ||
                               argument == u"--version" || argument == u"--lang" ||
                               argument.startsWith(u"--lang=");
        // A lone "-" passes, and is reported later as an unexpected argument.
        if (argument.startsWith(u'-') && argument.size() > 1 && !ownOption) {
            error = QStringLiteral("Unknown option: %1").arg(argument);
            break;
        }
        ours << argument;
        // With nothing after "--lang", the parser itself reports the missing value.
        if (argument == u"--lang" && i + 1 < arguments.size())
            ours << arguments[++i]; // its code, whatever it looks like
    }
    // Unlike process(), parse() neither prints nor exits, so the exit code stays ours to choose.
    if (error.isEmpty() && !parser.parse(ours))
        error = parser.errorText();
    else if (error.isEmpty() && !parser.positionalArguments().isEmpty())
        error = QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments()[0]);
    // An error wins over --help, and --help over --version; both answers keep the exit code 0.
    if (!error.isEmpty()) {
        print(stderr,
              QStringLiteral("vitrine: %1\nTry 'vitrine --help' for the options.\n").arg(error));
        request.run = false;
        request.exitCode = BadCommandLineExit;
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

void print(std::FILE* stream, const QString& text) {
    // Adds no newline, so callers end their text with one; the converted bytes live until the call
    // returns.
    std::fputs(text.toLocal8Bit().constData(), stream);
}

} // namespace vitrine

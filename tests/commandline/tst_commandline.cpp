// The command line of the built program: what it prints, and the code it leaves with, when no
// display is there. Only --help and --version may answer without one.

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <csignal>

namespace {

// Compared as a fragment of stderr, so it ends without punctuation. One row below appends the
// reason in parentheses that follows it in the program's output.
const QString noDisplaySentence =
    QStringLiteral("Vitrine needs a graphical display and none was found");

// What one run of the program left behind. The -1 stays when the run had to be killed, and is also
// given for a crash. No row expects -1, so either case fails the exit code check.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Whether the process catches SIGTERM yet (Linux): then a SIGTERM tests the program's own
// handling, not the default action of a program still loading.
bool catchesSigterm(qint64 pid) {
    // The kernel lists the process's signal masks here as text. If the file cannot be opened, the
    // answer is false, and the caller's wait then lasts until its own time limit or the program's
    // end.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The 7 characters of "SigCgt:" are cut off and the rest is read as a hexadecimal mask in
        // which bit n-1 stands for signal n. SIGTERM is 15 on Linux, so a mask of 4000 shifted
        // right by 14 leaves 1: caught.
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
    }
    return false;
}

// environment: NAME=value entries to set, NAME entries to remove. A program still running
// after `settleMs` gets SIGTERM.
Run runWithoutDisplay(const QStringList& arguments, const QStringList& environmentChanges = {},
                      int settleMs = -1) {
    // The child inherits everything else from the test's environment. Only the three variables
    // that could lead it to a real display or choose its platform are taken out.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    // Applied after the removals above, so a row can put back a variable that was just removed,
    // such as QT_QPA_PLATFORM=offscreen.
    for (const QString& change : environmentChanges) {
        // Split at the first equals sign only: A=b=c sets A to b=c.
        if (change.contains(u'='))
            environment.insert(change.section(u'=', 0, 0), change.section(u'=', 1));
        else
            environment.remove(change);
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VITRINE_BINARY), arguments);
    Run run;
    // With the default of -1 this block is skipped: no SIGTERM is sent and the program has to end
    // by itself.
    if (settleMs >= 0 && process.waitForStarted()) {
        QElapsedTimer clock;
        clock.start();
        // Ends when the program has exited, has installed its handler, or 30 seconds have passed.
        // The short waits run the event loop, which is how QProcess learns that the child has
        // ended.
        while (process.state() == QProcess::Running && !catchesSigterm(process.processId()) &&
               clock.elapsed() < 30000)
            QTest::qWait(20);
        // Read before the wait below, because processId() is 0 once the process has ended. The
        // check for pid > 0 matters: kill() with 0 would signal the test's own process group.
        const qint64 pid = process.processId();
        if (!process.waitForFinished(settleMs) && process.state() == QProcess::Running && pid > 0)
            ::kill(static_cast<pid_t>(pid), SIGTERM);
    }
    // The state is asked first because waitForFinished() also returns false for a process that has
    // already ended, which would look like a timeout here.
    if (process.state() != QProcess::NotRunning && !process.waitForFinished(30000)) {
        process.kill();
        // Waits for the killed process to be gone before the QProcess is destroyed. The Run is
        // returned with its initial values, so whatever was printed is dropped.
        process.waitForFinished();
        return run;
    }
    // Death by an unhandled SIGTERM counts as a crash and gives -1. An exit code of 0 after
    // SIGTERM therefore shows that the program caught the signal and ended by itself.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

} // namespace

// Every table row starts the built program as a separate process through runWithoutDisplay() and
// judges only its exit code and its two output streams.
class CommandLineTest : public QObject {
    Q_OBJECT

    QTemporaryFile m_styleSheetFile;
    // Path of the style sheet file, filled in by initTestCase(). Qt Test runs that before the data
    // functions, so the table can use it.
    QString m_styleSheet;
    QTemporaryDir m_runtimeDir; // no compositor's socket in it

private slots:
    void initTestCase() {
        // Opening is what creates the file and gives it its name. Closing leaves it on disk for
        // the child processes, and it is removed only when the member is destroyed with the test
        // object.
        QVERIFY(m_styleSheetFile.open());
        m_styleSheetFile.write("QPushButton { padding: 2px; }\n");
        m_styleSheetFile.close();
        m_styleSheet = m_styleSheetFile.fileName();
    }

    void answersWithoutADisplay_data() {
        // An empty outHas or errHas does not mean "unchecked": it demands that the stream be
        // empty. An empty errHasNot asks for nothing.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("outHas");
        QTest::addColumn<QStringList>("errHas");
        QTest::addColumn<QStringList>("errHasNot");

        const QStringList help{"Usage:", "-h, --help", "-v, --version", "--lang <code>"};
        const QStringList tryHelp{"Try 'vitrine --help'"};
        QTest::newRow("--help") << QStringList{"--help"} << 0 << help << QStringList{}
                                << QStringList{noDisplaySentence};
        QTest::newRow("-h") << QStringList{"-h"} << 0 << help << QStringList{}
                            << QStringList{noDisplaySentence};
        // The complaint about the language must not appear even though --lang comes first on the
        // line.
        QTest::newRow("--help wins over --lang xx")
            << QStringList{"--lang", "xx", "--help"} << 0 << help << QStringList{}
            << QStringList{"xx", noDisplaySentence};
        // Exit code 2 marks a mistake on the command line, 1 a program that could not start for
        // want of a display. The absent display sentence shows that the arguments are judged
        // first.
        QTest::newRow("unknown option")
            << QStringList{"--bogus"} << 2 << QStringList{}
            << QStringList{"vitrine: Unknown option: --bogus\n"} + tryHelp
            << QStringList{noDisplaySentence};
        QTest::newRow("stray argument")
            << QStringList{"notes.txt"} << 2 << QStringList{}
            << QStringList{"vitrine: Unexpected argument 'notes.txt'."} + tryHelp
            << QStringList{noDisplaySentence};
        QTest::newRow("--lang without its code")
            << QStringList{"--lang"} << 2 << QStringList{}
            << QStringList{"Missing value after '--lang'."} + tryHelp
            << QStringList{noDisplaySentence};
        // Both messages are joined into one expected string, so the display sentence has to follow
        // directly on the line about the language.
        QTest::newRow("--lang xx: says so, falls back to French, then needs a display")
            << QStringList{"--lang", "xx"} << 1 << QStringList{}
            << QStringList{"vitrine: no translation for the language 'xx'; showing the "
                           "built-in French.\n" +
                           noDisplaySentence}
            << QStringList{};
        // The display sentence must come alone here: the word "translation" would mean that the
        // built-in language was reported as missing.
        QTest::newRow("--lang fr is built in")
            << QStringList{"--lang=fr"} << 1 << QStringList{} << QStringList{noDisplaySentence}
            << QStringList{"translation"};
        QTest::newRow("no option: the display sentence")
            << QStringList{} << 1 << QStringList{}
            << QStringList{noDisplaySentence + " (neither DISPLAY nor WAYLAND_DISPLAY is set"}
            << QStringList{};
    }

    void answersWithoutADisplay() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QStringList, outHas);
        QFETCH(QStringList, errHas);
        QFETCH(QStringList, errHasNot);

        // No settling time is passed, so a program that started up instead of answering would be
        // killed after 30 seconds and fail with -1.
        const Run run = runWithoutDisplay(arguments);
        QCOMPARE(run.exitCode, exitCode);
        if (outHas.isEmpty())
            QCOMPARE(run.out, QString());
        for (const QString& text : outHas)
            QVERIFY2(run.out.contains(text),
                     qPrintable(text + QStringLiteral(" not in:\n") + run.out));
        if (errHas.isEmpty())
            QCOMPARE(run.err, QString());
        for (const QString& text : errHas)
            QVERIFY2(run.err.contains(text),
                     qPrintable(text + QStringLiteral(" not in:\n") + run.err));
        for (const QString& text : errHasNot)
            QVERIFY2(!run.err.contains(text),
                     qPrintable(text + QStringLiteral(" in:\n") + run.err));
    }

    // Exit code and first line of stderr. The programs that start run on the offscreen
    // platform until SIGTERM, which closes them as Quit does: exit code 0, nothing of ours said.
    void commandLinesGiveTheirExitCodeAndFirstLine_data() {
        // An empty firstLine marks the rows in which the program is expected to start and run. In
        // the others it is the beginning of the first line, not the whole of it.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("firstLine");

        const QStringList offscreen{"-platform", "offscreen"};
        QTest::newRow("Qt's options")
            << offscreen + QStringList{"-style",           "fusion",        "-reverse",
                                       "-qwindowgeometry", "640x480+10+10", "-qwindowtitle",
                                       "Vitrine"}
            << QStringList{} << 0 << QString();
        // One option takes its value as the next argument, the other after an equals sign.
        QTest::newRow("Qt's style sheet option, both forms")
            << offscreen + QStringList{"-stylesheet", m_styleSheet, "-style=fusion"}
            << QStringList{} << 0 << QString();
        QTest::newRow("--lang beside Qt's options")
            << QStringList{"--lang", "en"} + offscreen << QStringList{} << 0 << QString();
        QTest::newRow("the platform from the environment")
            << QStringList{} << QStringList{"QT_QPA_PLATFORM=offscreen"} << 0 << QString();
        QTest::newRow("unknown option, one dash")
            << QStringList{"-foo"} << QStringList{} << 2 << "vitrine: Unknown option: -foo";
        QTest::newRow("unknown option, two dashes")
            << QStringList{"--foo=1"} << QStringList{} << 2 << "vitrine: Unknown option: --foo=1";
        QTest::newRow("the program's options keep their two dashes")
            << QStringList{"-lang", "en"} << QStringList{} << 2 << "vitrine: Unknown option: -lang";
        QTest::newRow("short options are not run together")
            << QStringList{"-hv"} << QStringList{} << 2 << "vitrine: Unknown option: -hv";
        QTest::newRow("Qt's option without its value")
            << QStringList{"-style"} << QStringList{} << 2
            << "vitrine: Missing value after '-style'.";
        QTest::newRow("no such platform, from the environment")
            << QStringList{} << QStringList{"QT_QPA_PLATFORM=nonexistent"} << 1
            << "vitrine: Qt has no platform \"nonexistent\"";
        QTest::newRow("no such platform, from the command line")
            << QStringList{"-platform", "nonexistent"} << QStringList{} << 1
            << "vitrine: Qt has no platform \"nonexistent\"";
        // The runtime directory is replaced by an empty one, so that a compositor running on the
        // test machine is not found under the default name wayland-0.
        QTest::newRow("Wayland without a compositor")
            << QStringList{}
            << QStringList{"QT_QPA_PLATFORM=wayland", "XDG_RUNTIME_DIR=" + m_runtimeDir.path()} << 1
            << "vitrine: the platform \"wayland\" cannot open the display \"wayland-0\".";
        // The row relies on no X server answering at :97. Only DISPLAY is set, so the program
        // itself has to arrive at the xcb platform.
        QTest::newRow("X display named but unreachable")
            << QStringList{} << QStringList{"DISPLAY=:97"} << 1
            << "vitrine: the platform \"xcb\" cannot open the display \":97\".";
        QTest::newRow("X display named on the command line, unreachable")
            << QStringList{"-display", ":98"} << QStringList{} << 1
            << "vitrine: the platform \"xcb\" cannot open the display \":98\".";
        QTest::newRow("X platform without a display named")
            << QStringList{} << QStringList{"QT_QPA_PLATFORM=xcb"} << 1 << noDisplaySentence;
    }

    void commandLinesGiveTheirExitCodeAndFirstLine() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, environment);
        QFETCH(int, exitCode);
        QFETCH(QString, firstLine);

        // Rows that fail end well before SIGTERM. A program that starts gets up to 1.5 seconds
        // more after its handler is in place, then the signal.
        const Run run = runWithoutDisplay(arguments, environment, 1500);
        QVERIFY2(run.exitCode == exitCode, qPrintable(run.err));
        const QStringList lines = run.err.split(u'\n', Qt::SkipEmptyParts);
        if (firstLine.isEmpty()) {
            // Nothing of ours; the offscreen platform has its own remarks.
            for (const QString& line : lines)
                QVERIFY2(!line.startsWith(u"vitrine:") && !line.startsWith(u"Vitrine"),
                         qPrintable(run.err));
            // The checks below need a first line to compare, which these rows do not have.
            return;
        }
        // The emptiness check comes first, since lines[0] on an empty list would be out of range.
        QVERIFY2(!lines.isEmpty() && lines[0].startsWith(firstLine), qPrintable(run.err));
        // A failure to start is told in a single line. Exit code 2 is left out because those
        // messages go on with the hint to try --help.
        if (exitCode == 1)
            QCOMPARE(lines.size(), 1);
    }

    void versionIsTheProjectsOnItsOwnLine() {
        for (const QString& option : {QStringLiteral("--version"), QStringLiteral("-v")}) {
            const Run run = runWithoutDisplay({option});
            QCOMPARE(run.exitCode, 0);
            // The version macro is joined to the literals at compile time. The comparison is
            // exact, so an extra line or a missing final newline fails.
            QCOMPARE(run.out, QStringLiteral("Vitrine " VITRINE_VERSION "\n"));
            QCOMPARE(run.err, QString());
        }
    }
};

// The test starts other processes and shows nothing itself, so a QCoreApplication is enough and it
// runs without a display.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_commandline.moc"

// The command line of the built program: what it prints, and the code it leaves with, when no
// display is there. Only --help and --version may answer without one.

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

namespace {

const QString noDisplaySentence =
    QStringLiteral("Vitrine needs a graphical display and none was found");

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

Run runWithoutDisplay(const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VITRINE_BINARY), arguments);
    Run run;
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void answersWithoutADisplay_data() {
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
        QTest::newRow("--help wins over --lang xx")
            << QStringList{"--lang", "xx", "--help"} << 0 << help << QStringList{}
            << QStringList{"xx", noDisplaySentence};
        QTest::newRow("unknown option") << QStringList{"--bogus"} << 2 << QStringList{}
                                        << QStringList{"vitrine: Unknown option 'bogus'."} + tryHelp
                                        << QStringList{noDisplaySentence};
        QTest::newRow("stray argument")
            << QStringList{"notes.txt"} << 2 << QStringList{}
            << QStringList{"vitrine: Unexpected argument 'notes.txt'."} + tryHelp
            << QStringList{noDisplaySentence};
        QTest::newRow("--lang without its code")
            << QStringList{"--lang"} << 2 << QStringList{}
            << QStringList{"Missing value after '--lang'."} + tryHelp
            << QStringList{noDisplaySentence};
        QTest::newRow("--lang xx: says so, falls back to French, then needs a display")
            << QStringList{"--lang", "xx"} << 1 << QStringList{}
            << QStringList{"vitrine: no translation for the language 'xx'; showing the "
                           "built-in French.\n" +
                           noDisplaySentence}
            << QStringList{};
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

    void versionIsTheProjectsOnItsOwnLine() {
        for (const QString& option : {QStringLiteral("--version"), QStringLiteral("-v")}) {
            const Run run = runWithoutDisplay({option});
            QCOMPARE(run.exitCode, 0);
            QCOMPARE(run.out, QStringLiteral("Vitrine " VITRINE_VERSION "\n"));
            QCOMPARE(run.err, QString());
        }
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_commandline.moc"

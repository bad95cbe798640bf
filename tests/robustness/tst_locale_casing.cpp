// The user's language must not change how the program compares letters: Turkish pairs i with İ
// and ı with I, so a sort or a shortcut that cased letters through the locale would change
// under LANG=tr_TR.UTF-8. This program starts itself under LANG=C and under LANG=tr_TR.UTF-8
// (nothing else of the locale set), and each run starts the program, sorts the list's text
// column by a click on its heading and uses the keyboard shortcuts, then prints what it saw.

#include "app/App.h"
#include "testsupport.h"
#include "toolkit/listbox/listbox.h"
#include "windows/main/WinMain.h"
#include "windows/secondary/WinDoc.h"

#include <QApplication>
#include <QHeaderView>
#include <QLocale>
#include <QProcess>
#include <QTest>
#include <clocale>
#include <cstdio>
#include <cwctype>

using namespace vitrine;

namespace {

constexpr char kLangVariable[] = "VITRINE_CASING_RUN_LANG";
constexpr char kOrderMark[] = "ORDER:";

// Rows whose letters case differently in Turkish.
const QStringList kRows = {QStringLiteral("ıb"), QStringLiteral("Ia"), QStringLiteral("İa"),
                           QStringLiteral("ia"), QStringLiteral("ib"), QStringLiteral("Ib"),
                           QStringLiteral("ıa"), QStringLiteral("İb"), QStringLiteral("Ic"),
                           QStringLiteral("ic")};

// The list's rule: letters compared by their Unicode case folding, the same everywhere (I and
// i together, then İ and ı after z, each on its own), case breaking ties.
const QStringList kSorted = {QStringLiteral("Ia"), QStringLiteral("ia"), QStringLiteral("Ib"),
                             QStringLiteral("ib"), QStringLiteral("Ic"), QStringLiteral("ic"),
                             QStringLiteral("İa"), QStringLiteral("İb"), QStringLiteral("ıa"),
                             QStringLiteral("ıb")};

bool turkishSystemLocale() {
    const char* previous = std::setlocale(LC_CTYPE, nullptr);
    const std::string restore = previous ? previous : "C";
    const bool present = std::setlocale(LC_CTYPE, "tr_TR.UTF-8") != nullptr;
    std::setlocale(LC_CTYPE, restore.c_str());
    return present;
}

QList<WinDoc*> openDocuments() {
    QList<WinDoc*> found;
    for (int i = 0; i < App::instance().WindowCount(); ++i) {
        if (auto* doc = qobject_cast<WinDoc*>(App::instance().Window(i)); doc && doc->isOpen())
            found << doc;
    }
    return found;
}

} // namespace

// Starts the two runs and compares what they saw.
class TestLocaleCasing : public QObject {
    Q_OBJECT

    QString run(const QString& lang) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString& name : environment.keys()) {
            if (name.startsWith(QLatin1String("LC_")) || name == QLatin1String("LANGUAGE"))
                environment.remove(name);
        }
        environment.insert(QStringLiteral("LANG"), lang);
        environment.insert(QString::fromLatin1(kLangVariable), lang);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QCoreApplication::applicationFilePath(), {});
        if (!process.waitForFinished(120'000))
            return QStringLiteral("the run under %1 did not end").arg(lang);
        const QString output = QString::fromLocal8Bit(process.readAll());
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            // Whole, since QtTest cuts long messages short.
            std::fputs(qPrintable(output), stdout);
            return QStringLiteral("the run under %1 failed; its output is above").arg(lang);
        }
        for (const QString& line : output.split(QLatin1Char('\n'))) {
            const qsizetype at = line.indexOf(QLatin1String(kOrderMark));
            if (at >= 0)
                return line.mid(at + qsizetype(sizeof kOrderMark) - 1).trimmed();
        }
        return QStringLiteral("the run under %1 printed no order:\n%2").arg(lang, output);
    }

private slots:
    void turkishCasingChangesNeitherSortNorShortcuts() {
        if (!turkishSystemLocale()) {
            const char* why = "the system has no tr_TR.UTF-8 locale (scripts/install-deps "
                              "generates it)";
            if (qEnvironmentVariableIsSet("CI"))
                QFAIL(why);
            QSKIP(why);
        }
        const QString expected = kSorted.join(QLatin1Char(' '));
        QCOMPARE(run(QStringLiteral("C")), expected);
        QCOMPARE(run(QStringLiteral("tr_TR.UTF-8")), expected);
    }
};

// One run, under the language its parent chose.
class TestCasingRun : public QObject {
    Q_OBJECT

    QString m_lang;

public:
    explicit TestCasingRun(QString lang)
        : m_lang(std::move(lang)) {}

private slots:
    void initTestCase() {
        testing::startProgram();
        QVERIFY(WinMain::existing());
    }

    // The run really is under the language asked for, for Qt and for the C library alike.
    void theLanguageIsInForce() {
        const bool turkish = m_lang.startsWith(QLatin1String("tr"));
        QCOMPARE(QLocale().name(), turkish ? QStringLiteral("tr_TR") : QStringLiteral("C"));
        QCOMPARE(QLocale().toUpper(QStringLiteral("i")),
                 turkish ? QStringLiteral("İ") : QStringLiteral("I"));
        QCOMPARE(std::towupper(L'i') == L'\u0130', turkish);
    }

    void theListSortsItsTextColumnTheSameWay() {
        toolkit::Listbox& list = *WinMain::existing()->findChild<toolkit::Listbox*>("Listbox1");
        list.DeleteAllRows();
        for (const QString& text : kRows) {
            list.AddRow(QString::number(list.RowCount() + 1));
            list.setCell(list.LastIndex(), 2, text);
        }
        QHeaderView* header = list.headingView();
        const QPoint centre(header->sectionViewportPosition(2) + header->sectionSize(2) / 2,
                            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
        QCOMPARE(list.SortedColumn(), 2);
        QCOMPARE(list.ColumnSortDirection(2), int(toolkit::Listbox::SortAscending));
        QStringList order;
        for (int row = 0; row < list.RowCount(); ++row)
            order << list.Cell(row, 2);
        std::printf("%s %s\n", kOrderMark, qPrintable(order.join(QLatin1Char(' '))));
        std::fflush(stdout);
    }

    void theShortcutsOpenAndCloseADocument() {
        WinMain* window = WinMain::existing();
        window->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), window);
        QVERIFY(openDocuments().isEmpty());
        QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier);
        QTRY_COMPARE(openDocuments().size(), 1);
        WinDoc* document = openDocuments().first();
        QTRY_COMPARE(QApplication::activeWindow(), document);
        QTest::keyClick(document, Qt::Key_W, Qt::ControlModifier);
        QTRY_VERIFY(openDocuments().isEmpty());
    }
};

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    const QString lang = qEnvironmentVariable(kLangVariable);
    if (!lang.isEmpty()) {
        TestCasingRun one(lang);
        return QTest::qExec(&one, argc, argv);
    }
    TestLocaleCasing both;
    return QTest::qExec(&both, argc, argv);
}

#include "tst_locale_casing.moc"

// Translations gone wrong, compiled by lrelease as a translator would ship them. The program
// starts once per process, so each case runs in a process of its own: this program starts
// itself again with the case's name in VITRINE_TRANSLATION_CASE, and that run writes the .ts,
// compiles it, installs it, starts the program and checks what the windows show.

#include "../values/swatch.h"
#include "common/Localization.h"
#include "testsupport.h"
#include "toolkit/controls/bevelbutton.h"
#include "toolkit/controls/canvas.h"
#include "toolkit/listbox/listbox.h"
#include "windows/main/WinMain.h"
#include "windows/secondary/WinSheet.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <cstdio>
#include <map>
#include <vector>

using namespace vitrine;
using Localization::Key;

namespace {

constexpr char kCaseVariable[] = "VITRINE_TRANSLATION_CASE";

// Key name ("Localization.Btn_Ok") to its translated text.
using Texts = std::map<QString, QString>;

QString idOf(Key key) {
    return QString::fromLatin1(Localization::keyName(key));
}

QString builtIn(Key key) {
    return Localization::storedText(key).mid(1);
}

Texts everyKey(const QString& text) {
    Texts texts;
    for (int i = 0; i < Localization::keyCount; ++i)
        texts[idOf(static_cast<Key>(i))] = text;
    return texts;
}

QString rows(int count, QChar separator, const QString& prefix) {
    QStringList list;
    for (int i = 1; i <= count; ++i)
        list << prefix + QString::number(i);
    return list.join(separator);
}

// Letters and blanks, so that the text can wrap.
QString longText(qsizetype size) {
    QString text;
    text.reserve(size);
    while (text.size() < size)
        text += QStringLiteral("abcdefghi ");
    text.truncate(size);
    return text;
}

// Every control character a text may carry but tab and the line breaks (they separate rows
// and headings), a right-to-left override, and surrogates with no partner, one at the end.
QString hostileText() {
    QString text = QStringLiteral("x");
    for (char16_t c = 1; c < 0x20; ++c) {
        if (c != u'\t' && c != u'\n' && c != u'\r')
            text += QChar(c);
    }
    text += QStringLiteral("\u007f\u0085\u2028\u202e\ufeffy");
    text += QChar(char16_t(0xDC00)); // a low surrogate alone
    text += QStringLiteral("z");
    text += QChar(char16_t(0xD800)); // a high one, last
    return text;
}

// The .ts text of a translation: characters XML cannot hold as they are (controls, line breaks,
// which it would change, surrogates) go as <byte> elements, as Qt's own tools write them.
QString tsText(const QString& text) {
    QString out;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || c.isSurrogate() || u == 0x7f || u == 0xfffe || u == 0xffff)
            out += QStringLiteral("<byte value=\"x%1\"/>").arg(uint(u), 0, 16);
        else if (c == u'&')
            out += QStringLiteral("&amp;");
        else if (c == u'<')
            out += QStringLiteral("&lt;");
        else if (c == u'>')
            out += QStringLiteral("&gt;");
        else
            out += c;
    }
    return out;
}

QByteArray tsFile(const Texts& texts) {
    QString ts = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
                                "<TS version=\"2.1\" language=\"fr_FR\">\n<context>\n<name/>\n");
    for (const auto& [key, text] : texts) {
        ts +=
            QStringLiteral("<message id=\"%1\"><source/><translation>%2</translation></message>\n")
                .arg(key, tsText(text));
    }
    ts += QStringLiteral("</context>\n</TS>\n");
    return ts.toUtf8();
}

// What the windows must show once the program runs with the case's translation.
struct Expected {
    QStringList popupRows;
    QStringList headings; // the list's three
};

struct Case {
    const char* name;
    Texts texts;
    Expected expected;
};

QStringList builtInPopupRows() {
    return builtIn(Key::PopUpMenu_1).split(QLatin1Char('\r'));
}

QStringList builtInHeadings() {
    return builtIn(Key::Titre_ListBox).split(QLatin1Char('\t'));
}

Case popupCase(const char* name, int count) {
    const QString text = rows(count, QLatin1Char('\r'), QStringLiteral("choix "));
    // No line at all is an empty text, which counts as no translation.
    return {name,
            {{idOf(Key::PopUpMenu_1), text}},
            {count == 0 ? builtInPopupRows() : text.split(QLatin1Char('\r')), builtInHeadings()}};
}

Case headingsCase(const char* name, const QString& line, const QStringList& shown) {
    return {name, {{idOf(Key::Titre_ListBox), line}}, {builtInPopupRows(), shown}};
}

std::vector<Case> cases() {
    const QString huge = longText(100'000);
    const QString hostile = hostileText();
    return {
        {"empty for every key", everyKey(QString()), {builtInPopupRows(), builtInHeadings()}},
        {"100,000 characters for every key", everyKey(huge), {{huge}, {huge, {}, {}}}},
        {"control characters and lone surrogates for every key",
         everyKey(hostile),
         {{hostile}, {hostile, {}, {}}}},
        popupCase("popup of no line", 0),
        popupCase("popup of one line", 1),
        popupCase("popup of four lines", 4),
        popupCase("popup of fifty lines", 50),
        headingsCase("no heading", QString(), builtInHeadings()),
        headingsCase("only tabs", QStringLiteral("\t\t\t\t"), {{}, {}, {}}),
        headingsCase("two headings", QStringLiteral("un\tdeux"), {"un", "deux", {}}),
        headingsCase("ten headings", rows(10, QLatin1Char('\t'), QStringLiteral("h")),
                     {"h1", "h2", "h3"}),
    };
}

const Case* findCase(const QString& name) {
    static const std::vector<Case> all = cases();
    for (const Case& c : all) {
        if (name == QLatin1String(c.name))
            return &c;
    }
    return nullptr;
}

} // namespace

// Runs every case in a process of its own and reads the outcome.
class TestBadTranslations : public QObject {
    Q_OBJECT

private slots:
    void eachCaseRunsCleanly_data() {
        QTest::addColumn<QString>("name");
        for (const Case& c : cases())
            QTest::newRow(c.name) << QString::fromLatin1(c.name);
    }

    void eachCaseRunsCleanly() {
        QFETCH(QString, name);
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kCaseVariable), name);
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QCoreApplication::applicationFilePath(), {});
        const bool ended = run.waitForFinished(240'000);
        const QByteArray output = run.readAll();
        bool alarming = false;
        for (const char* alarm : {"Sanitizer", "runtime error:", "QObject::connect:"})
            alarming = alarming || output.contains(alarm);
        const bool clean =
            ended && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0 && !alarming;
        if (!clean) {
            // Whole, since QtTest cuts long messages short.
            std::fwrite(output.constData(), 1, std::size_t(output.size()), stdout);
            std::fflush(stdout);
        }
        QVERIFY2(ended, "the case did not end within 4 minutes; its output is above");
        QVERIFY2(clean, "the case failed or a sanitizer spoke; its output is above");
    }
};

// One case, in the process started for it.
class TestOneTranslation : public QObject {
    Q_OBJECT

    const Case* m_case = nullptr;
    QTemporaryDir m_dir;
    QTranslator m_translator;
    WinMain* m_window = nullptr;
    QString m_message;

public:
    explicit TestOneTranslation(const Case* which)
        : m_case(which) {}

private slots:
    void initTestCase() {
        QVERIFY(m_case);
        QVERIFY(m_dir.isValid());
        const QString ts = m_dir.filePath(QStringLiteral("vitrine_xx.ts"));
        const QString qm = m_dir.filePath(QStringLiteral("vitrine_xx.qm"));
        QFile file(ts);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(tsFile(m_case->texts));
        file.close();

        QProcess lrelease;
        lrelease.setProcessChannelMode(QProcess::MergedChannels);
        lrelease.start(QStringLiteral(VITRINE_LRELEASE),
                       {QStringLiteral("-idbased"), ts, QStringLiteral("-qm"), qm});
        QVERIFY(lrelease.waitForFinished(60'000));
        QVERIFY2(lrelease.exitCode() == 0, lrelease.readAll().constData());
        QVERIFY(m_translator.load(qm));
        QCoreApplication::installTranslator(&m_translator);

        testing::startProgram();
        m_window = WinMain::existing();
        QVERIFY(m_window);
    }

    void cleanupTestCase() { QCoreApplication::removeTranslator(&m_translator); }

    void everyTextIsTheTranslationOrTheBuiltIn() {
        for (int i = 0; i < Localization::keyCount; ++i) {
            const auto key = static_cast<Key>(i);
            const auto given = m_case->texts.find(idOf(key));
            const bool translated = given != m_case->texts.end() && !given->second.isEmpty();
            QCOMPARE(Localization::lookup(key), translated ? given->second : builtIn(key));
        }
        QCOMPARE(m_window->findChild<QPushButton*>("PushButtonRemplListe")->text(),
                 Localization::Btn_RempListe());
    }

    void thePopupShowsTheRowsItIsGiven() {
        QComboBox* popup = m_window->findChild<QComboBox*>("PopupMenu1");
        QStringList shown;
        for (int i = 0; i < popup->count(); ++i)
            shown << popup->itemText(i);
        QCOMPARE(shown, m_case->expected.popupRows);
        QCOMPARE(popup->currentIndex(), 0);
    }

    void theListKeepsItsThreeColumns() {
        toolkit::Listbox* list = m_window->findChild<toolkit::Listbox*>("Listbox1");
        QCOMPARE(list->ColumnCount(), 3);
        QCOMPARE(list->headingView()->count(), 3);
        QCOMPARE(list->RowCount(), 0);
        for (int c = 0; c < 3; ++c)
            QCOMPARE(list->Heading(c), m_case->expected.headings[c]);
        QCOMPARE(list->Heading(3), QString());
    }

    // The first three rows light the swatch red, green, blue; rows past the third are
    // components it does not know: choosing one says so and turns it black, as with the
    // four-row popup of the swatch tests.
    void choosingThePopupsLastRow() {
        QComboBox* popup = m_window->findChild<QComboBox*>("PopupMenu1");
        toolkit::Canvas* swatch = m_window->findChild<toolkit::Canvas*>("CanvasPopupMenu");
        QTRY_COMPARE(testing::uniformColour(swatch), QColor(QRgb(0xFF0000)));
        const int last = popup->count() - 1;
        const QRgb lit[] = {0xFF0000, 0x00FF00, 0x0000FF};
        if (last >= 3) {
            testing::whenModalShows([this](QWidget* modal) {
                if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                    m_message = box->text();
                    box->button(QMessageBox::Ok)->click();
                } else {
                    modal->close();
                }
            });
        }
        // The End key, as a keyboard user picks the last row of a long popup.
        popup->setFocus();
        QTest::keyClick(popup, Qt::Key_End);
        QTRY_COMPARE(popup->currentIndex(), last);
        if (last >= 3)
            QTRY_COMPARE(m_message, QStringLiteral("Tu as oublié un truc Vok !"));
        QTRY_COMPARE(testing::uniformColour(swatch), QColor(last < 3 ? lit[last] : 0x000000));
    }

    // Every window that shows catalogue texts, painted: a text no layout copes with would
    // crash or trip a sanitizer here.
    void everyWindowPaintsItsTexts() {
        QVERIFY(!m_window->grab().isNull());
        m_window->findChild<QPushButton*>("PushButtCreerNouvFdoc")->click();
        m_window->findChild<toolkit::BevelButton*>("BevelButtonOnOff")->click();
        m_window->findChild<QPushButton*>("PushButtOuvFloat")->click();
        QTest::qWait(50);
        int painted = 0;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && !widget->grab().isNull())
                ++painted;
        }
        // The main window, the document, the drawer and the floating window (before the sheet,
        // which sets the floating window aside).
        QVERIFY2(painted >= 4, qPrintable(QString::number(painted)));
        m_window->findChild<QPushButton*>("PushButtOuvSheet")->click();
        // The sheet, inside the main window.
        WinSheet* sheet = WinSheet::existing();
        QVERIFY(sheet && sheet->isVisible());
        QVERIFY(!sheet->grab().isNull());
    }
};

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    const QString name = qEnvironmentVariable(kCaseVariable);
    if (!name.isEmpty()) {
        TestOneTranslation one(findCase(name));
        return QTest::qExec(&one, argc, argv);
    }
    TestBadTranslations all;
    return QTest::qExec(&all, argc, argv);
}

#include "tst_bad_translations.moc"

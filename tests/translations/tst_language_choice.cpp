// Which language the program shows: the user's interface languages in order, then the built-in
// French; the way `--lang` sets it; and the program started in English from end to end.

#include "app/App.h"
#include "app/MenuBar1.h"
#include "common/Localization.h"
#include "program/Language.h"
#include "testsupport.h"
#include "toolkit/core/menuitem.h"
#include "windows/main/WinMain.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <memory>

using namespace vitrine;

namespace {

// Set in the environment of a copy of this program that only says what it would choose.
constexpr char probeVariable[] = "VITRINE_PRINT_LANGUAGE";

// QLocale() is the default locale: the system's until QLocale::setDefault() replaces it. That is
// why the same function serves the child process, which reads the environment, and the test that
// sets the default locale.
QString chosenHere() {
    return languageToShow(QLocale().uiLanguages(), builtInTranslations());
}

} // namespace

// Qt Test runs the slots in the order they are declared. The one that starts the program stays
// last, because it leaves the default locale English and the program running for the rest of the
// process.
class LanguageChoice : public QObject {
    Q_OBJECT

private slots:
    // The lists are what Qt reads from the environment named in each row.
    void choosesTheFirstLanguageItHas_data() {
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<QStringList>("available");
        QTest::addColumn<QString>("chosen");
        // French is not listed as available in any row, as it is built in. "fr" comes out either
        // because it was asked for or because nothing else fitted.
        const QStringList en{QStringLiteral("en")};
        QTest::newRow("LANGUAGE=en") << QStringList{"en", "en-Latn-US", "en-US"} << en << "en";
        QTest::newRow("LANG=en_US.UTF-8") << QStringList{"en-US", "en-Latn-US", "en"} << en << "en";
        // There is no plain "en" in this list, so "en-GB" itself has to lead to the "en"
        // translation.
        QTest::newRow("LANG=en_GB.UTF-8") << QStringList{"en-GB", "en-Latn-GB"} << en << "en";
        // French ends the search although it is missing from the available list; otherwise the
        // "en" further on would win.
        QTest::newRow("LANGUAGE=fr:en, French named first")
            << QStringList{"fr", "fr-Latn-FR", "fr-FR", "en", "en-Latn-US", "en-US"} << en << "fr";
        // A language that is not there is passed over, and the search goes on to "en" instead of
        // falling back to French at once.
        QTest::newRow("LANGUAGE=de:en, German not there")
            << QStringList{"de", "de-Latn-DE", "de-DE", "en", "en-Latn-US", "en-US"} << en << "en";
        QTest::newRow("LANG=de_DE.UTF-8, no language it has")
            << QStringList{"de-DE", "de-Latn-DE", "de"} << en << "fr";
        QTest::newRow("LANG=fr_CA.UTF-8") << QStringList{"fr-CA", "fr-Latn-CA", "fr"} << en << "fr";
        QTest::newRow("LANG=C") << QStringList{"C"} << en << "fr";
        QTest::newRow("no language at all") << QStringList{} << en << "fr";
        QTest::newRow("English wanted, no translation built in")
            << QStringList{"en-US", "en"} << QStringList{} << "fr";
        // Qt writes "pt-BR" and the translation is named "pt_BR", so the two separators must count
        // as equal. "pt" stands first among the available ones, so their order must not decide.
        QTest::newRow("the country's translation before the language's")
            << QStringList{"pt-BR", "pt"} << QStringList{"pt", "pt_BR"} << "pt_BR";
        // "pt_BR" is the same language for another country and must not be taken for "pt-PT".
        QTest::newRow("another country: the language's translation")
            << QStringList{"pt-PT", "pt"} << QStringList{"pt", "pt_BR"} << "pt";
        QTest::newRow("case does not matter") << QStringList{"EN-us"} << en << "en";
    }
    void choosesTheFirstLanguageItHas() {
        QFETCH(QStringList, uiLanguages);
        QFETCH(QStringList, available);
        QFETCH(QString, chosen);
        QCOMPARE(languageToShow(uiLanguages, available), chosen);
    }

    // The real environment, read by Qt in a fresh process, down to the choice.
    void environmentPicksTheLanguage_data() {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("LANGUAGE=en LANG=en_US.UTF-8")
            << QStringList{"LANGUAGE=en", "LANG=en_US.UTF-8"} << "en";
        QTest::newRow("LANG=en_US.UTF-8") << QStringList{"LANG=en_US.UTF-8"} << "en";
        QTest::newRow("LANG=C") << QStringList{"LANG=C"} << "fr";
        QTest::newRow("nothing set") << QStringList{} << "fr";
        QTest::newRow("LANGUAGE=fr:en LANG=en_US.UTF-8")
            << QStringList{"LANGUAGE=fr:en", "LANG=en_US.UTF-8"} << "fr";
        QTest::newRow("LANGUAGE=de:en LANG=de_DE.UTF-8")
            << QStringList{"LANGUAGE=de:en", "LANG=de_DE.UTF-8"} << "en";
        QTest::newRow("LANG=de_DE.UTF-8") << QStringList{"LANG=de_DE.UTF-8"} << "fr";
        QTest::newRow("LC_ALL=en_GB.UTF-8 over LANG=fr_FR.UTF-8")
            << QStringList{"LC_ALL=en_GB.UTF-8", "LANG=fr_FR.UTF-8"} << "en";
        QTest::newRow("LC_MESSAGES=en_US.UTF-8 over LANG=fr_FR.UTF-8")
            << QStringList{"LC_MESSAGES=en_US.UTF-8", "LANG=fr_FR.UTF-8"} << "en";
    }
    void environmentPicksTheLanguage() {
        QFETCH(QStringList, environment);
        QFETCH(QString, chosen);
        // Starts from the whole environment of this run, so that the child finds its libraries and
        // display as this process did. Only the language variables are replaced.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // These are removed, not emptied, so that the settings of the machine running the test
        // don't reach the child and a row sees only what it names.
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
            env.remove(QLatin1String(name));
        // Cuts at the first '=' only: "LANGUAGE=fr:en" gives the name "LANGUAGE" and the value
        // "fr:en".
        for (const QString& setting : environment)
            env.insert(setting.section(QLatin1Char('='), 0, 0),
                       setting.section(QLatin1Char('='), 1));
        // main() looks only at whether the variable is set, so the value does not matter.
        env.insert(QLatin1String(probeVariable), QStringLiteral("1"));
        QProcess probe;
        probe.setProcessEnvironment(env);
        probe.start(QCoreApplication::applicationFilePath(), {});
        // Also false when the child could not be started.
        QVERIFY(probe.waitForFinished(30000));
        QCOMPARE(probe.exitCode(), 0);
        // The child ends its answer with a line break, which trimmed() takes off.
        QCOMPARE(QString::fromUtf8(probe.readAllStandardOutput()).trimmed(), chosen);
    }

    // `--lang` sets the default locale before start-up; the choice follows it.
    void defaultLocaleOverridesTheEnvironment() {
        const QLocale before;
        QLocale::setDefault(QLocale(QStringLiteral("en")));
        const QString english = chosenHere();
        QLocale::setDefault(QLocale(QStringLiteral("fr")));
        const QString french = chosenHere();
        QLocale::setDefault(QLocale(QStringLiteral("de")));
        const QString german = chosenHere();
        // Put back before the comparisons: a failing QCOMPARE leaves the function at once, and the
        // tests after it would run with German as the default.
        QLocale::setDefault(before);
        QCOMPARE(english, QStringLiteral("en"));
        QCOMPARE(french, QStringLiteral("fr"));
        // There is no German translation, so the choice falls back to the built-in French.
        QCOMPARE(german, QStringLiteral("fr"));
    }

    // Started in English: titles, menus, documents and Qt's own texts are English, and a
    // document's Window-menu entry still finds its window.
    void programStartedInEnglishSpeaksEnglish() {
        // Must come before startProgram(), so that start-up already finds English as the default
        // locale when it sets up the texts.
        QLocale::setDefault(QLocale(QStringLiteral("en")));
        testing::startProgram();
        WinMain* window = WinMain::existing();
        QVERIFY(window);
        QCOMPARE(window->Title(), QStringLiteral("I am a standard window"));
        QCOMPARE(MenuBar1::instance().Child(QStringLiteral("FileMenu"))->Text(),
                 QStringLiteral("File"));
        QCOMPARE(menu::FichierQuitter()->Text(), QStringLiteral("Quit"));
        QCOMPARE(window->findChild<QPushButton*>("PushButtonRemplListe")->text(),
                 QStringLiteral("Fill the list below"));

        App::instance().CreerNouvFdoc();
        toolkit::MenuItem* entry = menu::MenuFprin(1);
        QVERIFY(entry);
        QCOMPARE(entry->Text(), QStringLiteral("Document 1"));
        // The main window already counts as one; the event loop runs until the document's window
        // has joined the list.
        QTRY_VERIFY(App::instance().WindowCount() > 1);
        toolkit::Window* document = nullptr;
        for (int i = 0; i < App::instance().WindowCount(); ++i) {
            // Title and menu entry get their text separately, so equal texts show that both follow
            // the language.
            if (App::instance().Window(i)->Title() == entry->Text())
                document = App::instance().Window(i);
        }
        QVERIFY2(document, "no window has the entry's title");

        QLineEdit field;
        // The caller owns the menu that createStandardContextMenu() returns.
        std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
        // Only the start is compared, because the shortcut may follow the text after a tab.
        QVERIFY(menu->actions().first()->text().startsWith(QLatin1String("&Undo")));
    }
};

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // The child must leave before qExec(): if it ran the tests, it would start further copies of
    // itself.
    if (qEnvironmentVariableIsSet(probeVariable)) {
        std::printf("%s\n", qPrintable(chosenHere()));
        return 0;
    }
    LanguageChoice test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_language_choice.moc"

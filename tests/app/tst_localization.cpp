// The catalogue of texts: keys, built-in texts and what a translation changes.

#include "common/Localization.h"

#include <QCoreApplication>
#include <QHash>
#include <QTest>
#include <QTranslator>

using namespace vitrine;
using Localization::Key;

namespace {

// A translation made by the test: ID-based, the id is the catalogue key.
class MapTranslator : public QTranslator {
public:
    // Catalogue key to translated text. Tests fill it before they install the translator.
    QHash<QString, QString> texts;
    // The base class answers for a translation file it has loaded, and there is none here, so the
    // answer has to come from the map.
    bool isEmpty() const override { return texts.isEmpty(); }
    QString translate(const char* /*context*/, const char* sourceText,
                      const char* /*disambiguation*/, int /*n*/) const override {
        // qtTrId passes the id as the source text. A missing id gives a null string, which Qt
        // takes as no translation, while an empty string that is not null counts as one;
        // anEmptyTranslationShowsTheBuiltInText depends on that difference.
        auto it = texts.constFind(QString::fromUtf8(sourceText));
        return it == texts.constEnd() ? QString() : *it;
    }
};

} // namespace

// One translator serves all the tests. A test that needs it fills the map and then installs it;
// the others read the built-in texts and so rely on cleanup having taken it out again.
class LocalizationTest : public QObject {
    Q_OBJECT

    MapTranslator m_translator;

private slots:
    // Qt Test runs this after each test function and each data row, also after a failure. Removing
    // a translator that was not installed does no harm.
    void cleanup() {
        QCoreApplication::removeTranslator(&m_translator);
        m_translator.texts.clear();
    }

    void everyKeyIsItsAccessorsFullName() {
        QSet<QString> keys;
        // The cast from int needs the keys to be numbered from 0 to keyCount - 1 without gaps.
        for (int i = 0; i < Localization::keyCount; ++i) {
            const QString key = QString::fromLatin1(Localization::keyName(static_cast<Key>(i)));
            QVERIFY2(key.startsWith(QLatin1String("Localization.")), qPrintable(key));
            QVERIFY2(!keys.contains(key), qPrintable(key));
            keys.insert(key);
            const QString stored = Localization::storedText(static_cast<Key>(i));
            // Every stored text starts with the mark U+2021 and has at least one character after
            // it, so taking the mark off never leaves an empty text.
            QCOMPARE(stored.at(0), QChar(0x2021));
            QVERIFY(stored.size() > 1);
        }
        // The loop proves only the prefix and that no name occurs twice; these two samples tie a
        // given key to its own name.
        QCOMPARE(QString::fromLatin1(Localization::keyName(Key::TxtAr_WinMain1)),
                 QStringLiteral("Localization.TxtAr_WinMain1"));
        QCOMPARE(QString::fromLatin1(Localization::keyName(Key::Txt_Doc)),
                 QStringLiteral("Localization.Txt_Doc"));
    }

    void everyKeyShowsItsStoredTextWithoutTheMark() {
        for (int i = 0; i < Localization::keyCount; ++i) {
            const auto key = static_cast<Key>(i);
            const QString stored = Localization::storedText(key);
            // mid(1) drops the mark alone: the mark followed by Ok is shown as Ok.
            QCOMPARE(Localization::lookup(key), stored.mid(1));
        }
    }

    void everyKeyShowsItsTranslationOnceThereIsOne() {
        for (int i = 0; i < Localization::keyCount; ++i) {
            const QString name = QString::fromLatin1(Localization::keyName(static_cast<Key>(i)));
            // Each translation is its own key in brackets, such as [Localization.Btn_Ok], so a
            // text handed out for the wrong key shows up in the comparison.
            m_translator.texts.insert(name, QStringLiteral("[%1]").arg(name));
        }
        QCoreApplication::installTranslator(&m_translator);
        for (int i = 0; i < Localization::keyCount; ++i) {
            const auto key = static_cast<Key>(i);
            QCOMPARE(Localization::lookup(key),
                     QStringLiteral("[%1]").arg(QString::fromLatin1(Localization::keyName(key))));
        }
    }

    // Texts whose exact characters are easy to lose: trailing blanks, ellipsis, tabs, quotes.
    void builtInTextsArriveWithoutTheMark_data() {
        // The accessors are called while the table is being filled, so both columns are plain
        // strings by the time a row is tested.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ok") << Localization::Btn_Ok() << "Ok";
        // The last blank is the gap before a number that is appended directly: with 3 it makes
        // Document 3. The counter's text below ends in a blank for the same reason.
        QTest::newRow("document, ends in a blank") << Localization::Txt_Doc() << "Document ";
        QTest::newRow("counter, J before Ci-contre, ends in a blank")
            << Localization::StTxt_UpDown() << "JCi-contre des flèches UpDown ";
        QTest::newRow("ellipsis") << Localization::Menu_Preferences()
                                  << QStringLiteral("Préférences\u2026");
        QTest::newRow("quote after the bang and single-space line")
            << Localization::Txt_Quit()
            << QStringLiteral("Moi je demande avant de quitter !\"\r \rVoulez-vous quitter ?");
        QTest::newRow("tabs between headings")
            << Localization::Titre_ListBox() << QStringLiteral("Col 1\tCol 2\tCol 3");
        QTest::newRow("three popup rows")
            << Localization::PopUpMenu_1()
            << QStringLiteral("Je suis un Menu local sur choix 1\rJe suis un Menu local sur "
                              "choix 2\rJe suis un Menu local sur choix 3");
    }

    void builtInTextsArriveWithoutTheMark() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

    void trickyCharactersAreHandedOnExactly() {
        const QString sheet = Localization::StTxt_WinSheet1();
        // The two blanks in a row are part of the text and must not be merged into one.
        QVERIFY(sheet.contains(QStringLiteral("en  général")));
        QVERIFY(sheet.contains(QStringLiteral("\r \rCi-dessous")));
        QVERIFY(sheet.contains(QStringLiteral("\u2022 Le bleu")));
        QVERIFY(sheet.contains(QStringLiteral("Return \u21B5 (ou")));
        QVERIFY(sheet.contains(QStringLiteral("\"Annuler\"")));
        const QString intro = Localization::TxtAr_WinMain1();
        QVERIFY(intro.contains(QStringLiteral("juste à droite de la \uF8FF, a disparu")));
        QVERIFY(intro.contains(QStringLiteral("son \u0153uvre")));
        // The mark must be gone from the whole text, not only from its start.
        QVERIFY(!intro.contains(QChar(0x2021)));
    }

    void twoKeysSharingATextDifferOnceOneIsTranslated() {
        // Both keys have the built-in text Fermer. Translating one must leave the other alone,
        // which a lookup by text instead of by key would not do.
        QCOMPARE(Localization::Btn_Fermer(), Localization::Menu_FichierCloseWin());
        m_translator.texts.insert(QStringLiteral("Localization.Menu_FichierCloseWin"),
                                  QStringLiteral("Close"));
        QCoreApplication::installTranslator(&m_translator);
        QCOMPARE(Localization::Menu_FichierCloseWin(), QStringLiteral("Close"));
        QCOMPARE(Localization::Btn_Fermer(), QStringLiteral("Fermer"));
    }

    void everyReadLooksTheTextUpAgain() {
        // This first read comes before the translator is installed on purpose: if the accessor
        // kept its first result, the read at the end would still give Arrêter.
        QCOMPARE(Localization::Btn_Arreter(), QStringLiteral("Arrêter"));
        m_translator.texts.insert(QStringLiteral("Localization.Btn_Arreter"),
                                  QStringLiteral("Stop"));
        QCoreApplication::installTranslator(&m_translator);
        QCOMPARE(Localization::Btn_Arreter(), QStringLiteral("Stop"));
    }

    void anEmptyTranslationShowsTheBuiltInText() {
        // A compiled translation never hands an empty text on, but a translator of our own
        // may: lrelease stores an empty one as missing, and so do we.
        m_translator.texts.insert(QStringLiteral("Localization.Btn_Ok"), QStringLiteral(""));
        QCoreApplication::installTranslator(&m_translator);
        // For an id that no translator knows, qtTrId returns the id itself, so an empty result
        // proves that the empty translation was found.
        QCOMPARE(qtTrId("Localization.Btn_Ok"), QString()); // it does reach the lookup
        QCOMPARE(Localization::Btn_Ok(), QStringLiteral("Ok"));
    }

    void whateverTheTranslationHoldsIsHandedOn_data() {
        QTest::addColumn<QString>("translation");
        // The built-in text has three rows; a translation may have another number of them.
        QTest::newRow("four popup rows") << QStringLiteral("a\rb\rc\rd");
        QTest::newRow("leading and trailing blanks") << QStringLiteral("  x  ");
        // Only the stored text loses its mark. A translation that starts with the same character
        // keeps it.
        QTest::newRow("a mark of its own") << QStringLiteral("\u2021y");
    }

    void whateverTheTranslationHoldsIsHandedOn() {
        QFETCH(QString, translation);
        m_translator.texts.insert(QStringLiteral("Localization.PopUpMenu_1"), translation);
        QCoreApplication::installTranslator(&m_translator);
        QCOMPARE(Localization::PopUpMenu_1(), translation);
        // Keys the translation lacks keep their built-in text.
        QCOMPARE(Localization::Btn_Ok(), QStringLiteral("Ok"));
    }
};

// Makes the application object that translators are installed on, then runs the tests. The moc
// file is included after it because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(LocalizationTest)
#include "tst_localization.moc"

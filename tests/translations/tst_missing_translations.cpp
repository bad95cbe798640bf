// Translations written wrong, compiled by the build like real ones: a key left out and an empty
// or unfinished entry show the built-in French; a popup given four rows shows four and the
// fourth says it is unknown, without a crash.

#include "../values/swatch.h"
#include "common/Localization.h"
#include "testsupport.h"
#include "windows/main/WinMain.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

using namespace vitrine;

class BadTranslations : public QObject {
    Q_OBJECT

    QTranslator m_translator;

private slots:
    // QtTest calls this after every test function and every data row, failed ones included, so one
    // wrong translation never reaches the next case. Removing a translator that was not installed
    // does no harm.
    void cleanup() { QCoreApplication::removeTranslator(&m_translator); }

    void missingOrEmptyEntriesShowTheFrench_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("stop");
        QTest::addColumn<QString>("title");
        QTest::newRow("a key left out") << "missing_key"
                                        << "Arrêter"
                                        << "Je suis une fenêtre classique";
        QTest::newRow("empty and unfinished entries") << "empty_text"
                                                      << "Arrêter"
                                                      << "Je suis une fenêtre classique";
    }
    void missingOrEmptyEntriesShowTheFrench() {
        QFETCH(QString, file);
        QFETCH(QString, stop);
        QFETCH(QString, title);
        // The row's file name completes a resource path, such as ":/bad/missing_key.qm". Loading
        // replaces whatever the shared translator held from the row before.
        QVERIFY(m_translator.load(QStringLiteral(":/bad/") + file + QStringLiteral(".qm")));
        QCoreApplication::installTranslator(&m_translator);
        QCOMPARE(Localization::Btn_Ok(), QStringLiteral("OK")); // the entry it has
        QCOMPARE(Localization::Btn_Arreter(), stop);
        QCOMPARE(Localization::Program::MainTitle(), title);
        QCOMPARE(Localization::Menu_Fichier(), QStringLiteral("Fichier"));
    }

    void fourPopupRowsShowAndTheFourthIsUnknown() {
        QVERIFY(m_translator.load(QStringLiteral(":/bad/four_rows.qm")));
        // Installed before start-up so that the main window is built with the four-row translation
        // already in place.
        QCoreApplication::installTranslator(&m_translator);
        testing::startProgram();
        WinMain* window = WinMain::existing();
        QVERIFY(window);
        QCOMPARE(window->findChild<QComboBox*>("PopupMenu1")->count(), 4);
        // Rows count from 0, so index 3 is the fourth.
        QCOMPARE(window->findChild<QComboBox*>("PopupMenu1")->itemText(3), QStringLiteral("Row 4"));

        QString message;
        // Set up before the click because a modal message box can hold the click until it is
        // answered; the timer answers it from inside.
        testing::whenModalShows([&message](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                message = box->text();
                box->button(QMessageBox::Ok)->click();
            } else {
                // Any other modal widget is closed so that the test can go on; `message` then
                // stays empty and the comparison below fails.
                modal->close();
            }
        });
        testing::clickPopupRow(window->findChild<QComboBox*>("PopupMenu1"), 3);
        // A failed check inside a helper returns from the helper only, so the test has to stop
        // itself here.
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE(message, QStringLiteral("Tu as oublié un truc Vok !"));
        // Answering the message must leave the unknown row selected, not send the popup back to an
        // earlier one.
        QCOMPARE(window->findChild<QComboBox*>("PopupMenu1")->currentIndex(), 3);
        QVERIFY(WinMain::existing());
    }
};

QTEST_MAIN(BadTranslations)
#include "tst_missing_translations.moc"

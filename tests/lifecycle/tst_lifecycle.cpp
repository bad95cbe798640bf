// The main window's open, activate and close, and the quit confirmation.

#include "app/App.h"
#include "app/MenuBar1.h"
#include "common/Localization.h"
#include "testsupport.h"
#include "toolkit/listbox/listbox.h"
#include "windows/main/WinMain.h"
#include "windows/secondary/WinDoc.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSlider>
#include <QTest>

using namespace vitrine;

namespace {

App& app() {
    return App::instance();
}

// Counts by type, so the main window is left out. Each successful cast adds 1.
int openDocuments() {
    int count = 0;
    for (int i = 0; i < app().WindowCount(); ++i)
        count += qobject_cast<WinDoc*>(app().Window(i)) != nullptr;
    return count;
}

} // namespace

class LifecycleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testing::startProgram(); }

    void cleanup() {
        // Goes from the last index down, so that a window leaving the list on Close does not shift
        // the ones still to be visited.
        for (int i = app().WindowCount() - 1; i >= 0; --i) {
            if (auto* doc = qobject_cast<WinDoc*>(app().Window(i)))
                doc->Close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Has to stay the first test: Qt Test runs the slots in the order they are declared, and later
    // ones create documents, which moves the last document number away from 0.
    void startUpSetsTheStartingValues() {
        WinMain& main = WinMain::instance();
        QCOMPARE(main.counter(), qint16(0));
        QCOMPARE(main.findChild<QLabel*>("StaticTextUpDown")->text(),
                 Localization::StTxt_UpDown() + QStringLiteral("0"));
        QCOMPARE(main.findChild<QSlider*>("Slider1")->value(), 30);
        QCOMPARE(main.findChild<QProgressBar*>("ProgressBar1")->value(), 30);
        QCOMPARE(main.findChild<QLineEdit*>("TextFieldProg")->text(), QStringLiteral("30%"));
        const auto* list = main.findChild<toolkit::Listbox*>("Listbox1");
        QCOMPARE(list->HeadingIndex(), 0);
        QCOMPARE(list->SortedColumn(), 0);
        QCOMPARE(list->ColumnSortDirection(0), 1);
        QCOMPARE(app().lastDocumentNumber(), quint16(0));
        QCOMPARE(app().documentEntryCount(), qint16(0));
        QVERIFY(app().menusAvailable());
        // The main window comes to the front through the event loop, and the mark on its entry is
        // checked only after that.
        QTRY_VERIFY(testing::isFrontWindow(&main));
        QVERIFY(menu::MenuFprin(0)->Checked());
        for (toolkit::MenuItem* item :
             {menu::FichNouvDoc(), menu::FichFermer(), menu::FichierQuitter(), menu::MenuFprin(0)})
            QVERIFY2(item->Enabled(), qPrintable(item->Name()));
    }

    void activateTwiceInARowMovesTheMarkOnce() {
        WinMain& main = WinMain::instance();
        QTRY_VERIFY(testing::isFrontWindow(&main));
        // The mark is taken off by hand to make a repeated move visible: a handler that set it
        // again would leave the entry checked.
        menu::MenuFprin(0)->setChecked(false);
        QEvent activation(QEvent::WindowActivate);
        QApplication::sendEvent(&main, &activation);
        QVERIFY(!menu::MenuFprin(0)->Checked());
        // Puts the mark back, since cleanup only closes documents.
        menu::MenuFprin(0)->setChecked(true);
    }

    void refusingTheConfirmationKeepsEveryWindow() {
        app().CreerNouvFdoc();
        app().CreerNouvFdoc();
        WinMain& main = WinMain::instance();
        const int beeps = app().beepCount();
        // The answer is arranged first because close() blocks while the question is up. It returns
        // false when the window has refused to close.
        testing::pressWhenModalShows(Localization::Btn_NePasQuitter());
        QVERIFY(!main.close());
        QCOMPARE(app().beepCount(), beeps + 1);
        QVERIFY(WinMain::existing());
        QVERIFY(main.isVisible());
        QCOMPARE(openDocuments(), 2);
        QCOMPARE(app().documentEntryCount(), qint16(2));
        QVERIFY(app().menusAvailable());
    }

    void quitIsWithdrawnAndRefusedWhileTheConfirmationIsUp() {
        app().CreerNouvFdoc();
        // Both flags start at the value that fails the checks below, so the test cannot pass if
        // the question never appears.
        bool quitEnabledWhileUp = true;
        bool sequenceQuit = true;
        int beepsWhileUp = 0;
        testing::whenModalShows([&](QWidget*) {
            app().EnableMenuItems();
            quitEnabledWhileUp = menu::FichierQuitter()->Enabled();
            // Read while the question is already up, so that only the beeps of the two refused
            // quits are counted, one for quitSequence and one for the Quit event.
            const int before = app().beepCount();
            sequenceQuit = app().quitSequence();
            // A quit asked for by the system takes the same way.
            QEvent quit(QEvent::Quit);
            QCoreApplication::sendEvent(qApp, &quit);
            beepsWhileUp = app().beepCount() - before;
            // Only now is the question answered, after both attempts were made under it. Until
            // then the Close below does not return.
            testing::pressWhenModalShows(Localization::Btn_NePasQuitter());
        });
        WinMain::instance().Close();
        QVERIFY(!quitEnabledWhileUp);
        QVERIFY(!sequenceQuit);
        QCOMPARE(beepsWhileUp, 2);
        QVERIFY(WinMain::existing());
        QCOMPARE(openDocuments(), 1);
        // The item was disabled only for as long as the question was up, and updating the menu
        // again must bring it back.
        app().EnableMenuItems();
        QVERIFY(menu::FichierQuitter()->Enabled());
    }
};

QTEST_MAIN(LifecycleTest)
#include "tst_lifecycle.moc"

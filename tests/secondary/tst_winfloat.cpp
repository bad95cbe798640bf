// The floating window beside its button on the main window: placed from the main window's and
// the button's positions, one at a time, kept above the program's windows, and closed with the
// others when the user confirms quitting.

#include "app/App.h"
#include "app/MenuBar1.h"
#include "common/Localization.h"
#include "testsupport.h"
#include "toolkit/controls/bevelbutton.h"
#include "windows/main/WinMain.h"
#include "windows/secondary/WinDrawer.h"
#include "windows/secondary/WinFloat.h"

#include <QPushButton>
#include <QTest>
#include <QWindow>

using namespace vitrine;

class WinFloatTest : public QObject {
    Q_OBJECT

    static WinMain& main() { return WinMain::instance(); }

    // Goes through the button as a user would. The result is null if no window came of it, so
    // callers check it before use.
    static WinFloat* press() {
        main().findChild<QPushButton*>("PushButtOuvFloat")->click();
        return WinFloat::existing();
    }

    // Where the floating window's content area stands, from the main window's content area.
    static QPoint offsetFromMain(const WinFloat& floating) {
        return {floating.Left() - main().Left(), floating.Top() - main().Top()};
    }

private slots:
    void initTestCase() {
        testing::startProgram();
        // Away from the screen's corner, so that no coordinate is zero by chance.
        main().move(37, 23);
        // A move may take effect only after the window system answers, so the position is waited
        // for before tests measure from it.
        QTRY_COMPARE(main().pos(), QPoint(37, 23));
    }

    void cleanup() {
        if (WinFloat* floating = WinFloat::existing())
            floating->Close();
        // Without this, a closed window still awaiting deletion could be counted by
        // floatingCount() in the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void opensOverTheButtonFortyAboveAndFivePastItsRightEdge() {
        WinFloat* floating = press();
        QVERIFY(floating);
        QVERIFY(floating->isVisible());
        QCOMPARE(floating->Title(), QStringLiteral("Fenêtre flottante"));
        QCOMPARE(QSize(floating->Width(), floating->Height()), QSize(362, 176));
        const QRect button = main().placedRect(main().findChild<QPushButton*>("PushButtOuvFloat"));
        // QRect's right() is the last column inside, so + 1 gives the edge; 5 more is the floating
        // window's right edge, and taking off its width of 362 gives its left. For the offset 657
        // below, the button's edge is at 1014: 1014 + 5 - 362 = 657.
        QCOMPARE(offsetFromMain(*floating),
                 QPoint(button.right() + 1 + 5 - 362, button.top() - 40));
        // With the button where the main window has it.
        QCOMPARE(offsetFromMain(*floating), QPoint(657, 120));
    }

    void followsTheMainWindowWhereverItStands() {
        main().move(211, 97);
        QTRY_COMPARE(main().pos(), QPoint(211, 97));
        WinFloat* floating = press();
        QVERIFY(floating);
        QCOMPARE(offsetFromMain(*floating), QPoint(657, 120));
        main().move(37, 23);
        QTRY_COMPARE(main().pos(), QPoint(37, 23));
    }

    void aSecondPressBringsTheSameWindowBackKeepingItsSize() {
        QPointer<WinFloat> floating = press();
        QVERIFY(floating);
        floating->setLeft(floating->Left() - 300);
        floating->setTop(floating->Top() + 200);
        floating->resize(floating->width() + 60, floating->height());
        QTRY_COMPARE(floating->Width(), 422);

        QCOMPARE(press(), floating.data());
        QCOMPARE(testing::widgetCount<WinFloat>(), 1);
        QCOMPARE(floating->Width(), 422);
        // Its right edge still lands 5 pixels past the button's.
        QCOMPARE(offsetFromMain(*floating), QPoint(657 - 60, 120));
    }

    void fermerClosesItAndTheNextPressOpensANewOne() {
        QPointer<WinFloat> first = press();
        QVERIFY(first);
        first->PushButton1->click();
        // Closing takes the window out of existing() at once, while the object itself may live
        // until the event loop deletes it; hence a plain check here and a waiting one next.
        QVERIFY(!WinFloat::existing());
        QTRY_VERIFY(!first);

        WinFloat* second = press();
        QVERIFY(second);
        QVERIFY(second->isVisible());
        QCOMPARE(offsetFromMain(*second), QPoint(657, 120));
    }

    void isOwnedByTheMainWindowAndKeptAbove() {
        WinFloat* floating = press();
        QVERIFY(floating);
        QVERIFY(QTest::qWaitForWindowExposed(floating));
        // The ownership is read from the native windows, whose handles are there once the window
        // has been exposed.
        QCOMPARE(floating->windowHandle()->transientParent(), main().windowHandle());
        QTRY_VERIFY(floating->isKeptAbove());
    }

    void neverStandsForTheFrontWindow() {
        App& app = App::instance();
        main().activateWindow();
        QTRY_VERIFY(testing::isFrontWindow(&main()));
        QVERIFY(menu::MenuFprin(0)->Checked());
        const qint16 entries = app.documentEntryCount();
        WinFloat* floating = press();
        QTRY_VERIFY(floating->isActiveWindow());
        // The Window menu's mark stays on the main window's entry: File > Close still acts on
        // the main window.
        QVERIFY(menu::MenuFprin(0)->Checked());
        QCOMPARE(app.documentEntryCount(), entries);
    }

    // Last: the main window is gone afterwards.
    void confirmingQuitClosesTheFloatingWindowAndTheDrawer() {
        QPointer<WinFloat> floating = press();
        main().findChild<toolkit::BevelButton*>("BevelButtonOnOff")->click();
        QPointer<WinDrawer> drawer = WinDrawer::existing();
        QVERIFY(floating && drawer && drawer->isVisible());
        QPointer<WinMain> window = &main();

        // The answer is arranged beforehand because the question comes up inside Close(), which
        // the next line calls and whose result depends on it.
        testing::pressWhenModalShows(Localization::Btn_Quitter());
        QVERIFY(window->Close());
        // On return each window may be already destroyed or merely closed, and both are accepted;
        // the waits below then require the objects to go.
        QVERIFY(!floating || !floating->isOpen());
        QVERIFY(!drawer || !drawer->isOpen());
        QTRY_VERIFY(!floating);
        QTRY_VERIFY(!drawer);
        QTRY_VERIFY(!window);
    }
};

QTEST_MAIN(WinFloatTest)
#include "tst_winfloat.moc"

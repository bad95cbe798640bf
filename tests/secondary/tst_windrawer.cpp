// The drawer under the main window: the bevel button slides it out and back in and shows
// itself pressed exactly while it is out; there is one drawer, which keeps what was typed.

#include "app/App.h"
#include "app/MenuBar1.h"
#include "common/Localization.h"
#include "testsupport.h"
#include "toolkit/controls/bevelbutton.h"
#include "toolkit/core/text.h"
#include "windows/main/WinMain.h"
#include "windows/secondary/WinDrawer.h"

#include <QCloseEvent>
#include <QTest>
#include <QTextEdit>
#include <QtTest/qtestspontaneevent.h>

using namespace vitrine;

namespace {

// What the bevel button showed at the moments the drawer appeared and disappeared.
class ButtonWatch : public QObject {
public:
    explicit ButtonWatch(const toolkit::BevelButton* button)
        : m_button(button) {}
    QList<bool> valueAtShow;
    QList<bool> valueAtHide;

protected:
    // Qt runs a filter before the watched object handles the event, so the value is read at the
    // moment the drawer is being shown or hidden, not after it has settled. Each event adds an
    // entry, so a drawer shown twice would leave two values in the list.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            valueAtShow.append(m_button->Value());
        else if (event->type() == QEvent::Hide)
            valueAtHide.append(m_button->Value());
        // The base class returns false, which lets the event go on to the drawer; returning true
        // here would swallow it.
        return QObject::eventFilter(watched, event);
    }

private:
    // Not owned, and read at each event: the button has to outlive the watch.
    const toolkit::BevelButton* m_button;
};

} // namespace

class WinDrawerTest : public QObject {
    Q_OBJECT

    static WinMain& main() { return WinMain::instance(); }
    // The button is looked up by its object name with no null check, so renaming it in the main
    // window breaks this helper. click() runs the button's handlers before it returns, so callers
    // can check the drawer straight away.
    static void press() { main().findChild<toolkit::BevelButton*>("BevelButtonOnOff")->click(); }

private slots:
    void initTestCase() {
        testing::startProgram();
        QVERIFY(!WinDrawer::existing());
        QVERIFY(!main().findChild<toolkit::BevelButton*>("BevelButtonOnOff")->Value());
    }

    // A check that fails returns from its test early and may leave the drawer out. Each test
    // counts on its first press bringing the drawer out, so visibility is looked at here rather
    // than assumed.
    void cleanup() {
        // The drawer lives on between tests; put it back in.
        if (WinDrawer* drawer = WinDrawer::existing(); drawer && drawer->isVisible())
            press();
    }

    void pressesAlternateTheDrawerAndTheButtonWithOneDrawer() {
        QPointer<WinDrawer> drawer;
        for (int press = 1; press <= 6; ++press) {
            // Qualified because the loop counter hides the function of the same name.
            WinDrawerTest::press();
            if (!drawer)
                drawer = WinDrawer::existing();
            QVERIFY(drawer);
            QCOMPARE(WinDrawer::existing(), drawer.data());
            // Odd presses bring it out, even ones put it in: press 1 gives 1 % 2 == 1, true, and
            // press 2 gives 0, false.
            const bool out = press % 2 == 1;
            QCOMPARE(drawer->isVisible(), out);
            QCOMPARE(main().findChild<toolkit::BevelButton*>("BevelButtonOnOff")->Value(), out);
            QCOMPARE(testing::widgetCount<WinDrawer>(), 1);
        }
    }

    void buttonShowsItsStateBeforeTheDrawerMoves() {
        // The filter has to be in place before the first press, or the drawer's appearance would
        // go unrecorded.
        WinDrawer& drawer = WinDrawer::instance();
        ButtonWatch watch(main().findChild<toolkit::BevelButton*>("BevelButtonOnOff"));
        drawer.installEventFilter(&watch);
        press();
        press();
        drawer.removeEventFilter(&watch);
        QCOMPARE(watch.valueAtShow, QList<bool>{true});
        QCOMPARE(watch.valueAtHide, QList<bool>{false});
    }

    void drawerHangsUnderTheMainWindowFromItsLeft() {
        press();
        WinDrawer* drawer = WinDrawer::existing();
        QVERIFY(drawer);
        QCOMPARE(drawer->parentWidget(), &main());
        // QRect::bottom() is the last row inside the frame, so one more is the first row below it:
        // a frame 600 high from row 0 has bottom 599, and the drawer starts at 600.
        QCOMPARE(drawer->geometry(),
                 QRect(main().Left(), main().frameGeometry().bottom() + 1, 414, 126));
        QCOMPARE(drawer->placedRect(drawer->TextAreaWinDraw1), QRect(20, 14, 374, 98));
        QCOMPARE(drawer->Title(), QStringLiteral("Sans_titre"));
    }

    void typedTextIsStillThereWhenTheDrawerComesOutAgain() {
        press();
        QTextEdit* text = WinDrawer::existing()->TextAreaWinDraw1;
        QVERIFY(!text->isReadOnly());
        QCOMPARE(text->toPlainText(), toolkit::withLineBreaks(Localization::TxtAr_WinDraw1()));
        text->moveCursor(QTextCursor::End);
        QTest::keyClicks(text, QStringLiteral(" Bonjour"));
        const QString typed = text->toPlainText();
        // Makes sure the keys arrived; without it the last comparison would pass on text that
        // never changed.
        QVERIFY(typed.endsWith(QStringLiteral(" Bonjour")));
        press();
        press();
        QCOMPARE(WinDrawer::existing()->TextAreaWinDraw1, text);
        QCOMPARE(text->toPlainText(), typed);
    }

    void closeRequestFromTheWindowManagerOnlyPutsTheDrawerAway() {
        press();
        QPointer<WinDrawer> drawer = WinDrawer::existing();
        QVERIFY(QTest::qWaitForWindowExposed(drawer));
        QTextEdit* text = drawer->TextAreaWinDraw1;
        text->moveCursor(QTextCursor::End);
        QTest::keyClicks(text, QStringLiteral(" Au revoir"));
        const QString typed = text->toPlainText();

        // What the close box and Alt+F4 bring: a close event from outside the program.
        QCloseEvent request;
        // QCoreApplication::sendEvent() clears the spontaneous mark, so the event is handed to
        // event() directly. That function is protected in QWidget and public in QObject, hence the
        // cast; the call is virtual and still reaches the drawer's own handling.
        QSpontaneKeyEvent::setSpontaneous(&request);
        static_cast<QObject*>(drawer.data())->event(&request);
        QVERIFY(!request.isAccepted());
        // Carries out any deleteLater() now, so that the QPointer would be null if the request had
        // destroyed the drawer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(drawer);
        QTRY_VERIFY(!drawer->isVisible());
        // Out of sight but still open: the two states are separate, and the next press relies on
        // it.
        QVERIFY(drawer->isOpen());
        QVERIFY(!main().findChild<toolkit::BevelButton*>("BevelButtonOnOff")->Value());

        press();
        QCOMPARE(WinDrawer::existing(), drawer.data());
        QVERIFY(drawer->isVisible());
        QVERIFY(main().findChild<toolkit::BevelButton*>("BevelButtonOnOff")->Value());
        QCOMPARE(drawer->TextAreaWinDraw1->toPlainText(), typed);
    }

    void drawerNeverStandsForTheFrontWindow() {
        App& app = App::instance();
        main().activateWindow();
        QTRY_VERIFY(testing::isFrontWindow(&main()));
        QVERIFY(menu::MenuFprin(0)->Checked());
        const qint16 entries = app.documentEntryCount();
        press();
        WinDrawer* drawer = WinDrawer::existing();
        drawer->activateWindow();
        QTRY_VERIFY(drawer->isActiveWindow());
        // The Window menu's mark stays on the main window's entry: File > Close still acts on
        // the main window.
        QVERIFY(menu::MenuFprin(0)->Checked());
        QCOMPARE(app.documentEntryCount(), entries);
        // Listed among the open windows, so that quitting closes it with the others.
        bool listed = false;
        for (int i = 0; i < app.WindowCount(); ++i)
            listed = listed || app.Window(i) == drawer;
        QVERIFY(listed);
    }
};

QTEST_MAIN(WinDrawerTest)
#include "tst_windrawer.moc"

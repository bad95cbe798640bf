// The toolkit's sheet, drawer and floating frames on windows of their own, and the edge slide
// that shows sheets and drawers.

#include "toolkit/frames/drawerplacement.h"
#include "toolkit/frames/drawerwindow.h"
#include "toolkit/frames/edgeslide.h"
#include "toolkit/frames/floatingwindow.h"
#include "toolkit/frames/sheetwindow.h"
#include "toolkit/frames/transientforactive.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using namespace vitrine::toolkit;

namespace {

// A document window with a menu bar above its content, as the program's windows have.
class Document : public Window {
public:
    // The content is 600 by 400 and the menu bar stands outside it, so a place inside the content
    // is reckoned from below the bar. The sheet tests rest on that width: a sheet 400 wide is
    // centred at (600 - 400) / 2 = 100. The window is only built and moved here; a test shows it
    // itself.
    explicit Document(QPoint at) {
        auto* bar = new QMenuBar(this);
        bar->addMenu(QStringLiteral("Fichier"));
        setMenuBar(bar);
        setContentSize(600, 400);
        move(at);
    }
};

// A sheet with a default and a cancel button.
class Sheet : public SheetWindow {
public:
    // The buttons are children of the sheet's content, so Qt deletes them with it. Their place is
    // given as left, top, width and height: Annuler ends at 140 + 118 = 258, 12 pixels before Ok,
    // and Ok ends at 388, 12 pixels before the sheet's right side.
    Sheet() {
        setContentSize(400, 150);
        ok = new QPushButton(QStringLiteral("Ok"), content());
        place(ok, 270, 120, 118, 20, LockRight | LockBottom);
        cancel = new QPushButton(QStringLiteral("Annuler"), content());
        place(cancel, 140, 120, 118, 20, LockRight | LockBottom);
        setDefaultButton(ok);
        setCancelButton(cancel);
    }
    // Plain pointers for the tests to focus and spy on. The content widget owns both buttons, so
    // they are valid as long as the sheet is and must not be deleted here.
    QPushButton* ok;
    QPushButton* cancel;
};

// An empty drawer of a fixed size.
class Drawer : public DrawerWindow {
public:
    // The 300 by 100 size enters the expected places below: a drawer under or above its parent
    // takes 100 lines, one beside it 300 columns. Changing it here breaks those numbers.
    Drawer() { setContentSize(300, 100); }
};

// Showing a window is only a request to the platform, so this waits until the window is really
// exposed. It returns false when the wait runs out; callers put it in QVERIFY so that a window
// that never came up ends the test there, not at a later geometry check.
bool showAndWait(QWidget& window) {
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

} // namespace

// Two kinds of test stand side by side. The placement functions (frameAt, placeDrawer,
// roomForDrawer, stripPlanFor) are pure arithmetic and run from tables on made-up screens; the
// others open real windows and check the same rules there. The tests share process-wide state, the
// animation switch and what TransientForActive has learnt about clicks, which is why there is a
// cleanup and why the last test must stay last.
class FramesTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this after each test function and each data row, also after a failed one. A
    // failing QVERIFY leaves the test at once, so a test that turned animations on could not be
    // relied on to turn them off itself, and the next test's geometry, often compared right after
    // showing, would be caught in the middle of a slide.
    void cleanup() { EdgeSlide::setAnimationsEnabled(false); }

    // The window keeps its full size and is only moved; the part still behind the edge is left out
    // of what shows. Up from the bottom at 0.25, the window stands at y = 275 and its first 25
    // lines show, at 275 to 299 on the screen. Down from the top at 0.5, it stands at y = 150 and
    // its lower 50 lines show, from 200 on.
    void slideShowsOnlyWhatIsPastTheEdge_data() {
        QTest::addColumn<Qt::Edge>("edge");
        QTest::addColumn<qreal>("shown");
        QTest::addColumn<QRect>("onScreen"); // the part that shows, on the screen
        QTest::addColumn<QRect>("part");     // the same part, in the window
        // The window's place is (100, 200, 400, 100) in every row.
        QTest::newRow("down from the top, half way")
            << Qt::TopEdge << 0.5 << QRect(100, 200, 400, 50) << QRect(0, 50, 400, 50);
        QTest::newRow("down from the top, all the way")
            << Qt::TopEdge << 1.0 << QRect(100, 200, 400, 100) << QRect(0, 0, 400, 100);
        QTest::newRow("down from the top, not yet: one line")
            << Qt::TopEdge << 0.0 << QRect(100, 200, 400, 1) << QRect(0, 99, 400, 1);
        QTest::newRow("up from the bottom, a quarter")
            << Qt::BottomEdge << 0.25 << QRect(100, 275, 400, 25) << QRect(0, 0, 400, 25);
        // Sideways the same rule works on columns: the window stands at x = 100 - 300 = -200, so
        // that its last 100 columns, from 300 on, appear at the left side of its place.
        QTest::newRow("right from the left, a quarter")
            << Qt::LeftEdge << 0.25 << QRect(100, 200, 100, 100) << QRect(300, 0, 100, 100);
        QTest::newRow("left from the right, a quarter")
            << Qt::RightEdge << 0.25 << QRect(400, 200, 100, 100) << QRect(0, 0, 100, 100);
    }

    void slideShowsOnlyWhatIsPastTheEdge() {
        QFETCH(Qt::Edge, edge);
        QFETCH(qreal, shown);
        const QRect place(100, 200, 400, 100);
        const EdgeSlide::Frame frame = EdgeSlide::frameAt(place, edge, shown);
        // The slide may move the window but not resize it, or its content would be laid out anew
        // at each step.
        QCOMPARE(frame.geometry.size(), place.size());
        // The visible part is given in the window's own coordinates. Moving it by the window's top
        // left corner turns it into screen coordinates, so the two checks together also fix where
        // the window itself stands.
        QTEST(frame.visible.translated(frame.geometry.topLeft()), "onScreen");
        QTEST(frame.visible, "part");
    }

    void sheetStandsInsideItsParentsContentAtTheTopCentredAboveABlocker() {
        Document parent({100, 80});
        QVERIFY(showAndWait(parent));
        Sheet sheet;
        sheet.ShowModal(&parent);
        QVERIFY(sheet.isVisible());
        // The sheet is a child widget of the parent's content and no window of its own. That is
        // why the geometry below is in the content's coordinates and why the content clips it.
        QVERIFY(!sheet.isWindow());
        QCOMPARE(sheet.sheetParent(), &parent);
        QCOMPARE(sheet.parentWidget(), parent.content());
        // Centred across, (600 - 400) / 2 = 100, and against the top of the content.
        QCOMPARE(sheet.geometry(), QRect(100, 0, 400, 150));
        QCOMPARE(sheet.geometry(), sheet.placeOn(parent));
        QVERIFY(sheet.isBlocking());
        // The sheet on top; the rest of the content under the blocker.
        QWidget* content = parent.content();
        // The point is in the middle of the sheet. childAt gives the deepest widget there, which
        // may be something inside the sheet, so the check asks for an ancestor and not for the
        // sheet itself.
        QVERIFY(sheet.isAncestorOf(content->childAt(300, 75)));
        QWidget* blocker = content->childAt(50, 300);
        QVERIFY(blocker);
        QCOMPARE(blocker->objectName(), QStringLiteral("sheetBlocker"));
        QCOMPARE(blocker->geometry(), content->rect());
        // This point is level with the sheet but to its right, since the sheet ends at x = 499.
        // The blocker has to cover the sides as well as the part below.
        QCOMPARE(content->childAt(550, 20), blocker);

        sheet.Close();
        QVERIFY(!sheet.isVisible());
        QVERIFY(!sheet.isBlocking());
        // Gone at once, not at the end of a slide: the next click lands on the content.
        QCOMPARE(content->childAt(50, 300), nullptr);
    }

    void sheetStaysCentredAndTheBlockerCoversTheContentAsTheParentResizes() {
        Document parent({100, 80});
        QVERIFY(showAndWait(parent));
        Sheet sheet;
        sheet.ShowModal(&parent);
        // The sheet is already down when the content grows, so it has to be centred again: (800 -
        // 400) / 2 = 200. Only the parent's width is waited for; the sheet and the blocker must
        // have followed by then.
        parent.setContentSize(800, 500);
        QTRY_COMPARE(parent.Width(), 800);
        QCOMPARE(sheet.geometry(), QRect(200, 0, 400, 150));
        // The point lies below the old content, which was 400 high, and clear of the sheet, so the
        // blocker is found there only if it grew with the content.
        QCOMPARE(parent.content()->childAt(10, 490)->geometry(), QRect(0, 0, 800, 500));
    }

    void floatingWindowOverTheSheetStandsAsideWhileItIsDown() {
        Document owner({100, 80});
        QVERIFY(showAndWait(owner));
        FloatingWindow over(&owner), beside(&owner);
        for (FloatingWindow* floating : {&over, &beside}) {
            floating->setContentSize(200, 100);
            floating->Show();
            QVERIFY(QTest::qWaitForWindowExposed(floating));
        }
        // Floating windows are windows of their own and move in screen coordinates, while the
        // sheet's place is counted from the content's corner. This offset brings the two together:
        // the sheet will cover x 100 to 499 and y 0 to 149 from here.
        const QPoint content = owner.content()->mapToGlobal(QPoint(0, 0));
        over.move(content + QPoint(350, 50)); // over the sheet's right half
        // It shares columns with the sheet but starts at y = 300, well below the sheet's 150
        // lines. It has to stay visible: only a window that the sheet would really meet is set
        // aside.
        beside.move(content + QPoint(50, 300));
        Sheet sheet;
        sheet.ShowModal(&owner);
        QVERIFY(!over.isVisible());
        QVERIFY(beside.isVisible());

        sheet.Close();
        QVERIFY(over.isVisible());
        // Setting a window aside must not cost it its place; it comes back where the user left it.
        QCOMPARE(over.pos(), content + QPoint(350, 50));
        QVERIFY(beside.isVisible());
        // Only while the sheet is down: the next sheet sets it aside again.
        sheet.ShowModal(&owner);
        QVERIFY(!over.isVisible());
        sheet.Close();
        QVERIFY(over.isVisible());
    }

    void sheetNamingNoParentGoesOnTheActiveWindow() {
        Document first({50, 50});
        Document second({120, 90});
        QVERIFY(showAndWait(first));
        QVERIFY(showAndWait(second));
        // Activation is a request too, so the test waits for it. With two documents open and the
        // second one active, a sheet that simply took the first window it found would fail.
        second.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &second);
        Sheet sheet;
        sheet.ShowModal();
        QCOMPARE(sheet.sheetParent(), &second);
        QCOMPARE(sheet.parentWidget(), second.content());
    }

    void screenReadersFindTheSheetAsADialogInsideItsWindow() {
        Document parent({100, 80});
        QVERIFY(showAndWait(parent));
        Sheet sheet;
        sheet.setAccessibleName(QStringLiteral("Une question."));
        sheet.ShowModal(&parent);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&sheet);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::Dialog);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Une question."));
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&parent);
        // The content, and perhaps other widgets, stand between the sheet and its window, so the
        // walk goes up until it meets the window. If the chain ends first, above is null and the
        // comparison fails. Comparing pointers works because Qt keeps one accessible interface for
        // an object.
        QAccessibleInterface* above = accessible->parent();
        while (above && above->object() != &parent)
            above = above->parent();
        QCOMPARE(above, window);
    }

    void aMinimizedWindowKeepsItsNameForScreenReaders() {
        Document document({40, 40});
        document.setTitle(QStringLiteral("Document 1"));
        document.show();
        // There is no wait for exposure here, since a minimized window need not be exposed.
        // isMinimized reads the state Qt keeps for the window, and the name must still be the
        // title in that state.
        document.showMinimized();
        QVERIFY(document.isMinimized());
        QCOMPARE(QAccessible::queryAccessibleInterface(&document)->text(QAccessible::Name),
                 QStringLiteral("Document 1"));
    }

    void sheetSlidesDownInsideItsParentAndItsPictureGoesBackUp() {
        EdgeSlide::setAnimationsEnabled(true);
        Document parent({100, 80});
        QVERIFY(showAndWait(parent));
        Sheet sheet;
        sheet.ShowModal(&parent);
        QVERIFY(sheet.isVisible());
        QVERIFY(sheet.isBlocking());
        // Animated, the sheet starts with a negative top and comes down to 0. As a child of the
        // content it is clipped by it, so what is still above the edge does not show over the menu
        // bar.
        QVERIFY2(sheet.geometry().top() < 0, "it starts above the content, clipped by it");
        QTRY_COMPARE(sheet.geometry(), QRect(100, 0, 400, 150));

        // The sheet itself is hidden at once and a picture of it does the sliding back. The
        // picture is a child of the content, found by its object name, and lets mouse events
        // through, so the content can be clicked while the picture is still moving. The last check
        // waits until it is gone.
        sheet.Close();
        QVERIFY(!sheet.isVisible());
        auto* picture = parent.content()->findChild<QWidget*>(QStringLiteral("slidePicture"));
        QVERIFY(picture);
        QVERIFY(!picture->isWindow());
        QVERIFY(picture->testAttribute(Qt::WA_TransparentForMouseEvents));
        QTRY_VERIFY(!parent.content()->findChild<QWidget*>(QStringLiteral("slidePicture")));
    }

    // okPressed false means that the cancel button is pressed instead: each row expects one click
    // on one button and none on the other.
    void keysPressTheDefaultAndCancelButtonsWhereverTheFocusIs_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("focusOnCancel");
        QTest::addColumn<bool>("okPressed");
        // The focused button does not win here. In an ordinary Qt dialog a focused push button may
        // take Return for itself; on a sheet Return belongs to the default button, even with the
        // focus on the other one.
        QTest::newRow("Return, focus on the cancel button")
            << int(Qt::Key_Return) << Qt::KeyboardModifiers() << true << true;
        QTest::newRow("Return, focus on the default button")
            << int(Qt::Key_Return) << Qt::KeyboardModifiers() << false << true;
        // Qt reports the keypad's Enter as a key of its own, with the keypad modifier set. A check
        // that wanted Return, or no modifier at all, would miss it.
        QTest::newRow("keypad Enter, focus on the cancel button")
            << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << true << true;
        QTest::newRow("Escape, focus on the default button")
            << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << false << false;
        QTest::newRow("Escape, focus on the cancel button")
            << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << true << false;
    }

    void keysPressTheDefaultAndCancelButtonsWhereverTheFocusIs() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, focusOnCancel);
        QFETCH(bool, okPressed);
        Document parent({100, 80});
        QVERIFY(showAndWait(parent));
        Sheet sheet;
        sheet.ShowModal(&parent);
        // A widget gets the keyboard focus only in an active window, so this has to come before
        // setFocus; otherwise the wait for the focus widget would run out.
        QTRY_VERIFY(sheet.isActiveWindow());
        QPushButton* focus = focusOnCancel ? sheet.cancel : sheet.ok;
        focus->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), focus);
        QSignalSpy ok(sheet.ok, &QPushButton::clicked);
        QSignalSpy cancel(sheet.cancel, &QPushButton::clicked);
        // The key goes to the focused button, as a real one would, so the sheet has to act on it
        // although a button received it first.
        QTest::keyClick(focus, Qt::Key(key), modifiers);
        QCOMPARE(ok.count(), okPressed ? 1 : 0);
        QCOMPARE(cancel.count(), okPressed ? 0 : 1);
    }

    void otherKeysPressNoButton() {
        Document parent({100, 80});
        QVERIFY(showAndWait(parent));
        Sheet sheet;
        sheet.ShowModal(&parent);
        QSignalSpy ok(sheet.ok, &QPushButton::clicked);
        QSignalSpy cancel(sheet.cancel, &QPushButton::clicked);
        // Control with Return is not the default button's key, unlike Return with the keypad
        // modifier, and a letter presses nothing either. Counts cannot be negative, so a sum of 0
        // means that neither button was clicked.
        QTest::keyClick(&sheet, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClick(&sheet, Qt::Key_A);
        QCOMPARE(ok.count() + cancel.count(), 0);
    }

    void drawerHangsUnderItsParentAndFollowsIt() {
        Document parent({100, 80});
        QVERIFY(showAndWait(parent));
        Drawer drawer;
        // Set before showing, Left is the drawer's offset along the parent's edge, not a place on
        // the screen.
        drawer.setLeft(20);
        drawer.ShowWithin(&parent, 1);
        QVERIFY(drawer.isVisible());
        QCOMPARE(drawer.drawerParent(), &parent);
        QCOMPARE(drawer.parentWidget(), &parent);
        // QRect's bottom is the last line inside the rectangle, so one more is the first line
        // below the frame. Downwards the drawer touches the frame, title bar and borders counted
        // in; sideways it is offset from the parent's Left.
        const QRect out(parent.Left() + 20, parent.frameGeometry().bottom() + 1, 300, 100);
        QCOMPARE(drawer.geometry(), out);

        parent.move(parent.pos() + QPoint(40, 30));
        QTRY_COMPARE(drawer.geometry(), out.translated(40, 30));

        // Hidden, it no longer follows; shown again, it is back under the parent.
        drawer.setVisible(false);
        parent.move(parent.pos() + QPoint(-60, 10));
        // out began 20 to the right of the parent's first Left. The parent has since moved by +40
        // and then by -60, so its Left is out.left() + 40 - 60 - 20, which is 20 less than at the
        // start.
        QTRY_COMPARE(parent.Left(), out.left() + 40 - 60 - 20);
        drawer.setLeft(0);
        drawer.ShowWithin(&parent, 1);
        QCOMPARE(drawer.geometry(),
                 QRect(parent.Left(), parent.frameGeometry().bottom() + 1, 300, 100));
    }

    void slidingOutShowsTheWindowAtOnceThenSettlesAtItsPlace() {
        EdgeSlide::setAnimationsEnabled(true);
        Document parent({100, 80});
        QVERIFY(showAndWait(parent));
        Drawer drawer;
        drawer.ShowWithin(&parent, 1);
        // placeWithin works out where the drawer comes to rest, whatever the slide is doing, so it
        // can be asked while the drawer is still on its way. The drawer was given no Left, hence
        // the offset 0.
        const QRect place = drawer.placeWithin(parent, 0).rect;
        QVERIFY(drawer.isVisible());
        QVERIFY2(!drawer.mask().isEmpty(), "only the part past the edge shows at first");
        // The drawer starts higher than its place, behind the parent, and the mask hides what has
        // not passed the edge. Once it has arrived the mask has to go; in Qt an empty mask means
        // that the whole window shows.
        QVERIFY(drawer.geometry().top() < place.top());
        QTRY_COMPARE(drawer.geometry(), place);
        QTRY_VERIFY(drawer.mask().isEmpty());
    }

    void slidingInHidesTheWindowAtOnceWhileItsPictureGoesBack() {
        Document parent({100, 80});
        QVERIFY(showAndWait(parent));
        Drawer drawer;
        drawer.ShowWithin(&parent, 1);
        // Turned on only now, so that the drawer was at its place as soon as it was shown and the
        // one slide in this test is the one back in.
        EdgeSlide::setAnimationsEnabled(true);
        drawer.setVisible(false);
        QVERIFY(!drawer.isVisible());
        // The picture is looked for under the parent itself, where a sheet's is under the content,
        // because a drawer hangs on the window's frame.
        auto* picture = parent.findChild<QWidget*>(QStringLiteral("slidePicture"));
        QVERIFY(picture);
        QVERIFY(picture->isVisible());
        QVERIFY(picture->testAttribute(Qt::WA_TransparentForMouseEvents));
        QTRY_VERIFY(!parent.findChild<QWidget*>(QStringLiteral("slidePicture")));
    }

    // A 300x100 drawer, 20 pixels along its edge, on a 1366x768 screen, shown with an edge
    // code: the edge it names comes first where the drawer fits there, the others follow in the
    // order a drawer that prefers below tries them.
    void drawerGoesOnAnEdgeWhereItFits_data() {
        // Away from the window the place is counted from the frame, along the edge from the
        // content. In the first row the frame ends at 100 + 400 = 500, which is the drawer's top,
        // and the content starts at 102, so the offset of 20 gives 122.
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("content");
        QTest::addColumn<Qt::Edge>("edge");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<int>("code");
        QTest::newRow("room below") << QRect(100, 100, 600, 400) << QRect(102, 125, 596, 373)
                                    << Qt::BottomEdge << QRect(122, 500, 300, 100) << 1;
        // Below, the drawer would end at 740 + 100 = 840, past the screen's 768. Above, it starts
        // at 300 - 100 = 200 and fits.
        QTest::newRow("none below, room above")
            << QRect(100, 300, 600, 440) << QRect(102, 325, 596, 413) << Qt::TopEdge
            << QRect(122, 200, 300, 100) << 1;
        // Below would end at 850 and above would start at -50. On the right the drawer ends at 700
        // + 300 = 1000, and its offset now runs downwards from the content's top: 75 + 20 = 95.
        QTest::newRow("neither below nor above, so right")
            << QRect(100, 50, 600, 700) << QRect(102, 75, 596, 673) << Qt::RightEdge
            << QRect(700, 95, 300, 100) << 1;
        QTest::newRow("only left") << QRect(800, 50, 560, 700) << QRect(802, 75, 556, 673)
                                   << Qt::LeftEdge << QRect(500, 95, 300, 100) << 1;
        // The offset would put it at 1222 and its end at 1522. It is moved back to 1366 - 300 =
        // 1066, since a shift along the edge is preferred to another edge.
        QTest::newRow("below, moved back along the edge to stay on screen")
            << QRect(1200, 100, 160, 300) << QRect(1202, 125, 156, 273) << Qt::BottomEdge
            << QRect(1066, 400, 300, 100) << 1;
        // The frame is as high as the screen, so nothing would show above or below. On the right
        // 1366 - 1214 = 152 columns show, on the left 150, so the right wins by 2.
        QTest::newRow("no room on any edge: against the one where most of it shows")
            << QRect(150, 0, 1064, 768) << QRect(152, 25, 1060, 741) << Qt::RightEdge
            << QRect(1214, 45, 300, 100) << 1;
        QTest::newRow("no room at all: below all the same, never over the window")
            << QRect(0, 0, 1366, 768) << QRect(2, 25, 1362, 741) << Qt::BottomEdge
            << QRect(22, 768, 300, 100) << 1;
        // The content area under a 25-pixel title bar, inside 2-pixel borders, as above.
        const auto coded = [](const char* name, int code, const QRect& frame, Qt::Edge edge,
                              const QRect& place) {
            // The content is derived from the frame, so a row gives the frame alone. A frame at
            // (400, 200) has its content at (402, 225), which with the offset of 20 gives the 422
            // and 245 in the rows below.
            QTest::newRow(name) << frame << frame.adjusted(2, 25, -2, -2) << edge << place << code;
        };
        // Placed so that the drawer fits on each of the four edges: it would start at 100 above
        // and on the left, and end at 1200 on the right and at 600 below. Only the code can then
        // decide.
        const QRect roomAround(400, 200, 500, 300);
        coded("2, room around: above", 2, roomAround, Qt::TopEdge, QRect(422, 100, 300, 100));
        coded("3, room around: right", 3, roomAround, Qt::RightEdge, QRect(900, 245, 300, 100));
        coded("4, room around: left", 4, roomAround, Qt::LeftEdge, QRect(100, 245, 300, 100));
        coded("0 is unknown: below", 0, roomAround, Qt::BottomEdge, QRect(422, 500, 300, 100));
        coded("5 is unknown: below", 5, roomAround, Qt::BottomEdge, QRect(422, 500, 300, 100));
        coded("-1 is unknown: below", -1, roomAround, Qt::BottomEdge, QRect(422, 500, 300, 100));
        coded("2, no room above: below", 2, QRect(400, 50, 500, 300), Qt::BottomEdge,
              QRect(422, 350, 300, 100));
        coded("3, no room on the right: below", 3, QRect(900, 200, 400, 300), Qt::BottomEdge,
              QRect(922, 500, 300, 100));
        coded("4, no room on the left: below", 4, QRect(100, 200, 500, 300), Qt::BottomEdge,
              QRect(122, 500, 300, 100));
        // Left would start at -200 and below would end at 800. The right side has room, ending at
        // 900, yet above is taken: after the edge the code names, the order is below, above,
        // right, left.
        coded("4, no room on the left nor below: above", 4, QRect(100, 400, 500, 300), Qt::TopEdge,
              QRect(122, 300, 300, 100));
        // Nothing of the drawer would show on any edge, so the edge the code names is kept, even
        // though the drawer is then wholly off the screen.
        coded("2, no room at all: above all the same", 2, QRect(0, 0, 1366, 768), Qt::TopEdge,
              QRect(22, -100, 300, 100));
    }
    void drawerGoesOnAnEdgeWhereItFits() {
        QFETCH(QRect, frame);
        QFETCH(QRect, content);
        QFETCH(Qt::Edge, edge);
        QFETCH(QRect, place);
        QFETCH(int, code);
        const DrawerPlacement placement = placeDrawer(
            frame, content, QSize(300, 100), 20, QRect(0, 0, 1366, 768), drawerEdgeFromCode(code));
        QCOMPARE(placement.edge, edge);
        QCOMPARE(placement.rect, place);
    }

    // A 300x100 drawer beside a window on a 1366x768 screen with room on no edge. Of edges that
    // cost the parent as much, the one the edge code names.
    void parentMakesRoomWhereItLosesLeastOfItsView_data() {
        // The area is what the parent may use once the drawer has its share: 1366 - 300 = 1066
        // columns with the drawer at a side, 768 - 100 = 668 lines with it above or below. A
        // parent that fits in the area only has to move.
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<Qt::Edge>("edge");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<int>("code");
        QTest::newRow("a move aside is enough")
            << QRect(200, 0, 1000, 768) << Qt::RightEdge << QRect(0, 0, 1066, 768) << 1;
        // The cost is the area of view lost. On the right it is 1200 - 1066 = 134 columns of 768,
        // 102912 pixels; below it is 100 lines of 1200, 120000 pixels. In the next row 234 columns
        // cost 179712 against 130000 for the lines, so below wins.
        QTest::newRow("fewer columns lost on the right than rows below")
            << QRect(0, 0, 1200, 768) << Qt::RightEdge << QRect(0, 0, 1066, 768) << 1;
        QTest::newRow("fewer rows lost below than columns on the right")
            << QRect(0, 0, 1300, 768) << Qt::BottomEdge << QRect(0, 0, 1366, 668) << 1;
        QTest::newRow("as many rows lost above as below: below")
            << QRect(0, 30, 1366, 738) << Qt::BottomEdge << QRect(0, 0, 1366, 668) << 1;
        // Above and below each cost 738 - 668 = 70 lines and either side costs 300 columns, so the
        // code has only a tie to settle. With the drawer above, the parent's area starts at 100.
        QTest::newRow("2, as many rows lost above as below: above")
            << QRect(0, 30, 1366, 738) << Qt::TopEdge << QRect(0, 100, 1366, 668) << 2;
        // The named edge does not win against a cheaper one: above would cost 100 lines, while at
        // a side the parent's 1000 columns fit in 1066. Left is free as well, and since the code
        // does not name it, the right comes first.
        QTest::newRow("2, a move aside costs nothing: right")
            << QRect(200, 0, 1000, 768) << Qt::RightEdge << QRect(0, 0, 1066, 768) << 2;
        QTest::newRow("4, a move aside either way: left")
            << QRect(200, 0, 1000, 768) << Qt::LeftEdge << QRect(300, 0, 1066, 768) << 4;
    }
    void parentMakesRoomWhereItLosesLeastOfItsView() {
        QFETCH(QRect, frame);
        QFETCH(Qt::Edge, edge);
        QFETCH(QRect, area);
        QFETCH(int, code);
        const DrawerRoom room =
            roomForDrawer(frame, QSize(300, 100), QRect(0, 0, 1366, 768), drawerEdgeFromCode(code));
        QCOMPARE(room.edge, edge);
        QCOMPARE(room.parentArea, area);
    }

    // A fixed-size window nearly as large as the screen: the drawer fits on none of its edges.
    void drawerBesideAWindowWithNoRoomHasTheWindowMakeRoomUntilItGoesIn() {
        Document parent({0, 0});
        parent.setContentSize(1800, 1150);
        parent.setResizeable(false);
        parent.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        const QRect available = parent.screen()->availableGeometry();
        const QRect before = parent.frameGeometry();
        QVERIFY(!parent.contentScroller());
        Drawer drawer;
        // A condition for the rest of the test: if the drawer had room on this screen, the window
        // would have no reason to shrink and the checks below would mean nothing.
        QVERIFY(!available.contains(drawer.placeWithin(parent, 0).rect));

        drawer.ShowWithin(&parent, 1);
        QCOMPARE(drawer.roomMadeBy(), &parent);
        // Below costs the window fewer rows of its view than the right costs it columns.
        const QRect frame = parent.frameGeometry();
        // The window gives up just enough lines for the drawer's 100. Its content keeps its size
        // and is seen through a scroller instead, which is how a window the user cannot resize can
        // still be made smaller.
        QCOMPARE(frame.height(), available.height() - 100);
        QVERIFY(frame.width() <= available.width());
        QVERIFY(parent.contentScroller());
        QVERIFY(available.contains(drawer.geometry()));
        QCOMPARE(drawer.geometry().top(), frame.bottom() + 1);
        QVERIFY(!drawer.geometry().intersects(frame));

        // It follows the window moved by the user, still against it, however little shows.
        parent.move(parent.pos() + QPoint(40, 30));
        QTRY_COMPARE(drawer.geometry().top(), parent.frameGeometry().bottom() + 1);
        QVERIFY(!drawer.geometry().intersects(parent.frameGeometry()));

        // The room is given back when the drawer goes in. Only the size is compared with the old
        // one, because the user has moved the window meanwhile; the window must then lie wholly
        // inside the available area again, and the scroller is gone.
        drawer.setVisible(false);
        QCOMPARE(drawer.roomMadeBy(), nullptr);
        QCOMPARE(parent.frameGeometry().size(), before.size());
        QVERIFY(available.contains(parent.frameGeometry()));
        QVERIFY(!parent.contentScroller());
    }

    // Where there is no room below, the drawer comes up out of the parent's top edge.
    void drawerWithoutRoomBelowSlidesUpOutOfItsParentsTop() {
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        // The content alone is 400 high, so the frame ends at most about 50 pixels above the foot
        // of the available area, too little for a drawer of 100. The check after showing confirms
        // it with the real frame.
        Document parent(QPoint(100, available.bottom() - 450));
        QVERIFY(showAndWait(parent));
        QVERIFY(parent.frameGeometry().bottom() + 100 > available.bottom());
        EdgeSlide::setAnimationsEnabled(true);
        Drawer drawer;
        drawer.setLeft(0);
        drawer.ShowWithin(&parent, 1);
        const DrawerPlacement placement = drawer.placeWithin(parent, 0);
        QCOMPARE(placement.edge, Qt::TopEdge);
        QCOMPARE(placement.rect.bottom() + 1, parent.frameGeometry().top());
        QCOMPARE(placement.rect.left(), parent.Left());
        // It starts inside the parent's edge, only its top line showing, and rises from there.
        QVERIFY(drawer.geometry().top() > placement.rect.top());
        QVERIFY(!drawer.mask().isEmpty());
        QCOMPARE(drawer.mask().boundingRect().top(), 0);
        QTRY_COMPARE(drawer.geometry(), placement.rect);
        QTRY_VERIFY(drawer.mask().isEmpty());
    }

    // The code's edge at every opening, and while the drawer follows its parent.
    void drawerShownWithACodeComesOutOfThatEdgeEachTime() {
        Document parent({400, 300});
        QVERIFY(showAndWait(parent));
        Drawer drawer;
        drawer.setLeft(20);
        // Reads the parent's place at each call, so the same expectation serves before and after
        // the parent has moved.
        const auto above = [&parent] {
            return QRect(parent.Left() + 20, parent.frameGeometry().top() - 100, 300, 100);
        };
        drawer.ShowWithin(&parent, 2);
        QCOMPARE(drawer.placeWithin(parent, 20).edge, Qt::TopEdge);
        QCOMPARE(drawer.geometry(), above());

        parent.move(parent.pos() + QPoint(40, 30));
        QTRY_COMPARE(drawer.geometry(), above());

        // Its Left when shown is its offset along the edge again.
        drawer.setVisible(false);
        drawer.setLeft(20);
        drawer.ShowWithin(&parent, 2);
        QCOMPARE(drawer.geometry(), above());

        drawer.setVisible(false);
        drawer.setLeft(20);
        drawer.ShowWithin(&parent, 3);
        QCOMPARE(drawer.placeWithin(parent, 20).edge, Qt::RightEdge);
        // On the right the same Left of 20 is counted downwards, from the parent's Top, because
        // the offset runs along whichever edge the drawer is on.
        QCOMPARE(drawer.geometry().left(), parent.frameGeometry().right() + 1);
        QCOMPARE(drawer.geometry().top(), parent.Top() + 20);
    }

    void floatingWindowIsOwnedAndKeptAboveWhileTheApplicationIsActive() {
        Document owner({100, 80});
        QVERIFY(showAndWait(owner));
        FloatingWindow floating(&owner);
        floating.setContentSize(200, 100);
        floating.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&floating));
        QCOMPARE(floating.windowType(), Qt::Tool);
        QCOMPARE(floating.windowHandle()->transientParent(), owner.windowHandle());
        // A floating window is kept above only while the application is active, so the check has
        // to wait for that state.
        QTRY_COMPARE(QGuiApplication::applicationState(), Qt::ApplicationActive);
        QVERIFY(floating.isKeptAbove());
    }

    void drawerInTheParentsSurfaceGrowsItAndGivesTheStripBack() {
        Document parent({100, 80});
        QVERIFY(showAndWait(parent));
        const QSize before = parent.size();
        const QRect content(parent.Left(), parent.Top(), parent.Width(), parent.Height());
        Drawer drawer;
        // Set before the drawer is shown: it is then drawn inside the parent's own window, which
        // grows by a strip to hold it, and its geometry is in the parent's coordinates.
        drawer.setInParentSurface(true);
        drawer.setLeft(20);
        drawer.ShowWithin(&parent, 1);
        QVERIFY(drawer.isVisible());
        QCOMPARE(drawer.parentWidget(), &parent);
        QCOMPARE(drawer.stripEdge(), Qt::BottomEdge);
        // The window grows by the drawer's height below its content, which does not move.
        QCOMPARE(parent.size(), before + QSize(0, 100));
        QCOMPARE(QRect(parent.Left(), parent.Top(), parent.Width(), parent.Height()), content);
        const QPoint contentInParent = parent.centralWidget()->mapTo(&parent, QPoint(0, 0));
        // The strip starts where the window used to end, so the drawer's top is the old height.
        // Across, the offset is counted from the content, which need not start at the window's
        // left side.
        QCOMPARE(drawer.geometry(), QRect(contentInParent.x() + 20, before.height(), 300, 100));

        // A click in it gives it the keys, as any part of the window.
        auto* field = new QLineEdit(drawer.content());
        // A child added to a widget that is already visible stays hidden until it is shown.
        field->show();
        parent.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&parent));
        QTest::mouseClick(field, Qt::LeftButton);
        // The keys are sent to whatever has the focus and not to the field itself, so the text
        // arrives only if the click really moved the focus into the drawer.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
        QCOMPARE(field->text(), QStringLiteral("abc"));

        // The window resized (taller) while it is out: the drawer keeps to the bottom strip.
        parent.resize(parent.size() + QSize(0, 40));
        QCOMPARE(drawer.geometry().bottom(), parent.height() - 1);
        const QRect grownContent(parent.Left(), parent.Top(), parent.Width(), parent.Height());
        // The 40 added lines go to the content and not to the strip. Hiding the drawer therefore
        // takes off its own 100 and leaves the window 40 higher than at first; going back to the
        // size from before it was shown would lose the user's resize.
        QCOMPARE(grownContent, content.adjusted(0, 0, 0, 40));

        drawer.hide();
        QCOMPARE(parent.size(), before + QSize(0, 40));
        QCOMPARE(QRect(parent.Left(), parent.Top(), parent.Width(), parent.Height()), grownContent);
        // Out again, and in again at once: the strip is taken and given back once.
        drawer.ShowWithin(&parent, 1);
        // No events are handled between showing and hiding, so a strip taken or given back late
        // would leave the window with a wrong height here.
        drawer.hide();
        QCOMPARE(parent.size(), before + QSize(0, 40));
    }

    // The window grown by the whole strip would be taller than the screen: its content gives
    // up the rest, and the window ends at the screen's foot.
    void drawerStripTooDeepForTheScreenComesPartlyOutOfTheWindowsView() {
        Document parent({0, 0});
        parent.setContentSize(1800, 1150);
        parent.setResizeable(false);
        parent.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        const QRect available = parent.screen()->availableGeometry();
        const QSize before = parent.frameGeometry().size();
        Drawer drawer;
        drawer.setInParentSurface(true);
        drawer.ShowWithin(&parent, 1);
        QCOMPARE(drawer.stripEdge(), Qt::BottomEdge);
        // The part of the strip that would hang off the screen is taken out of the content's view.
        // A frame 1180 high on 1200 available lines, for example, grows by 20 and its content
        // gives up 1180 + 100 - 1200 = 80.
        QCOMPARE(drawer.stripTaken(), before.height() + 100 - available.height());
        QCOMPARE(parent.frameGeometry().height(), available.height());
        QVERIFY(parent.contentScroller());
        QCOMPARE(drawer.geometry().bottom(), parent.height() - 1);
        // The central widget is laid out anew only when events are handled, so this waits until
        // the content ends exactly where the drawer begins.
        QTRY_COMPARE(parent.centralWidget()->geometry().bottom() + 1, drawer.geometry().top());

        drawer.hide();
        QCOMPARE(parent.frameGeometry().size(), before);
        QVERIFY(!parent.contentScroller());
        QCOMPARE(drawer.roomMadeBy(), nullptr);
    }

    // A strip is below or on the right: edge code 3 tries the right first, the others below.
    void drawerStripGoesWhereTheGrownWindowFits_data() {
        // The strip is 414 by 126 in these rows. Taken is how many pixels of it the content must
        // give up because the grown window would not fit on the screen; 0 means that the window
        // can grow by the whole strip.
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QSize>("available");
        QTest::addColumn<Qt::Edge>("edge");
        QTest::addColumn<int>("taken");
        QTest::addColumn<int>("code");
        QTest::newRow("room below")
            << QSize(1000, 800) << QSize(1900, 1060) << Qt::BottomEdge << 0 << 1;
        // 934 + 126 is exactly 1060, which still fits. One line more makes 1061, and the next row
        // goes to the right, where 1000 + 414 = 1414 is within 1900.
        QTest::newRow("just room below")
            << QSize(1000, 934) << QSize(1900, 1060) << Qt::BottomEdge << 0 << 1;
        QTest::newRow("too tall: beside")
            << QSize(1000, 935) << QSize(1900, 1060) << Qt::RightEdge << 0 << 1;
        // Neither side fits: below is 1000 + 126 - 1060 = 66 too many, the right is 1600 + 414 -
        // 1900 = 114 too many, and the smaller excess wins. With the window 1060 high in the next
        // row, below is 126 too many, so the right takes it with 114.
        QTest::newRow("too tall and too wide: below, the content giving up what would be off")
            << QSize(1600, 1000) << QSize(1900, 1060) << Qt::BottomEdge << 66 << 1;
        QTest::newRow("too tall and too wide: beside, where fewer pixels are given up")
            << QSize(1600, 1060) << QSize(1900, 1060) << Qt::RightEdge << 114 << 1;
        // A default QSize is invalid, not zero by zero. It sets no limit, so the strip goes below
        // and nothing is taken.
        QTest::newRow("no screen known") << QSize(1000, 800) << QSize() << Qt::BottomEdge << 0 << 1;
        QTest::newRow("3, room on both: right")
            << QSize(1000, 800) << QSize(1900, 1060) << Qt::RightEdge << 0 << 3;
        QTest::newRow("2, no strip above: below")
            << QSize(1000, 800) << QSize(1900, 1060) << Qt::BottomEdge << 0 << 2;
        QTest::newRow("4, no strip on the left: below")
            << QSize(1000, 800) << QSize(1900, 1060) << Qt::BottomEdge << 0 << 4;
        // The code only says what is tried first. The right would need 2014 of 1900 columns, so
        // the strip goes below, where 800 + 126 fits. When neither fits, as in the last row, the
        // smaller excess decides, whatever the code.
        QTest::newRow("3, too wide: below")
            << QSize(1600, 800) << QSize(1900, 1060) << Qt::BottomEdge << 0 << 3;
        QTest::newRow("3, too tall and too wide: below, where fewer pixels are given up")
            << QSize(1600, 1000) << QSize(1900, 1060) << Qt::BottomEdge << 66 << 3;
    }

    void drawerStripGoesWhereTheGrownWindowFits() {
        QFETCH(QSize, window);
        QFETCH(QSize, available);
        QFETCH(Qt::Edge, edge);
        QFETCH(int, taken);
        QFETCH(int, code);
        // With nullopt there is no answer from a compositor and the sizes alone decide. The
        // parentheses around the StripPlan below are needed because the macro would otherwise
        // split its arguments at the comma inside the braces.
        QCOMPARE(stripPlanFor(window, QSize(414, 126), available, std::nullopt,
                              drawerEdgeFromCode(code)),
                 (StripPlan{edge, taken}));
    }

    void drawerStripGoesWhereTheCompositorSeesRoom_data() {
        // How far the compositor would move the drawer placed against the bottom and the right.
        // (A compositor that keeps no popup on the output says whether it fits, not how far.)
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("fitsBelow");
        QTest::addColumn<QPoint>("belowMove");
        QTest::addColumn<bool>("fitsRight");
        QTest::addColumn<QPoint>("rightMove");
        QTest::addColumn<Qt::Edge>("edge");
        QTest::addColumn<int>("taken");
        // By size alone this window has room for the strip on both sides (926 of 1060 lines, 1414
        // of 1900 columns), so in the rows that use it the compositor's answers decide.
        const QSize window(1000, 800);
        const QPoint none;
        QTest::newRow("room below")
            << window << true << none << true << none << Qt::BottomEdge << 0;
        QTest::newRow("none below: beside")
            << window << false << QPoint(0, -60) << true << none << Qt::RightEdge << 0;
        // A move sideways counts as not fitting too, although no line would be lost below.
        QTest::newRow("past the output's side below: beside")
            << window << false << QPoint(-5, 0) << true << none << Qt::RightEdge << 0;
        QTest::newRow("none below, not said how far: beside")
            << window << false << none << true << none << Qt::RightEdge << 0;
        // The length of the move is what the content has to give up: 60 below against 300 on the
        // right. The next row has 100 against 20 and goes to the right.
        QTest::newRow("none on either: below, the content giving up what would be off")
            << window << false << QPoint(0, -60) << false << QPoint(-300, 0) << Qt::BottomEdge
            << 60;
        QTest::newRow("none on either: beside, the content giving up what would be off")
            << window << false << QPoint(0, -100) << false << QPoint(-20, 0) << Qt::RightEdge << 20;
        // Without a distance the whole depth of the strip is reckoned as lost: 126 below against
        // 414 on the right.
        QTest::newRow("none on either, not said how far: below, the content giving up all of it")
            << window << false << none << false << none << Qt::BottomEdge << 126;
        // The compositor judges only the drawer's place, while the window has to grow by the strip
        // as well: 935 + 126 = 1061 is over 1060. Both conditions must hold for a side to count as
        // having room.
        QTest::newRow("room below the window, but the grown window taller than the screen")
            << QSize(1000, 935) << true << none << true << none << Qt::RightEdge << 0;
    }

    void drawerStripGoesWhereTheCompositorSeesRoom() {
        QFETCH(QSize, window);
        QFETCH(bool, fitsBelow);
        QFETCH(QPoint, belowMove);
        QFETCH(bool, fitsRight);
        QFETCH(QPoint, rightMove);
        QFETCH(Qt::Edge, edge);
        QFETCH(int, taken);
        // The answer for below comes first, then the one for the right. No edge code is passed to
        // stripPlanFor, so its default applies.
        const StripRoom room{{fitsBelow, belowMove}, {fitsRight, rightMove}};
        QCOMPARE(stripPlanFor(window, QSize(414, 126), QSize(1900, 1060), room),
                 (StripPlan{edge, taken}));
    }

    void toolWindowFollowsTheActiveDocumentAndNotOtherToolWindows() {
        // As on Wayland: the tool window's parent is whichever document was activated last.
        Document first({100, 80}), second({300, 200});
        QVERIFY(showAndWait(first));
        QVERIFY(showAndWait(second));
        first.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&first));
        FloatingWindow floating(&first);
        floating.setContentSize(200, 100);
        auto* follow = new TransientForActive(&floating, TransientForActive::Mode::FollowActive);
        floating.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&floating));
        QCOMPARE(follow->transientParent(), first.windowHandle());

        second.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&second));
        // There is no wait here: once the second document is active, the tool window's parent must
        // already have changed.
        QCOMPARE(follow->transientParent(), second.windowHandle());

        // Neither the tool window itself nor a drawer becomes its parent.
        floating.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&floating));
        Drawer drawer;
        drawer.ShowWithin(&first, 1);
        drawer.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&drawer));
        QCOMPARE(follow->transientParent(), second.windowHandle());

        // Back to the first (which counts as active already while its drawer is).
        first.activateWindow();
        // Being active is not enough as a sign here, so the test waits for the window that really
        // has the keyboard focus.
        QTRY_COMPARE(QGuiApplication::focusWindow(), first.windowHandle());
        QCOMPARE(follow->transientParent(), first.windowHandle());
    }

    void toolWindowShownAnewBelongsToTheWindowGroup() {
        // As on X11: no owner window, so that it is the whole application's.
        Document owner({100, 80});
        QVERIFY(showAndWait(owner));
        Drawer drawer;
        auto* group = new TransientForActive(&drawer, TransientForActive::Mode::WindowGroup);
        drawer.ShowWithin(&owner, 1);
        QVERIFY(QTest::qWaitForWindowExposed(&drawer));
        QCOMPARE(group->transientParent(), nullptr);
        // Shown again after being re-attached (which names the owner anew), still none.
        drawer.hide();
        // Without a parent the drawer has to be attached again by the next showing. The window
        // group mode has to clear the owner each time the drawer is shown and not just once.
        drawer.setParent(nullptr);
        drawer.ShowWithin(&owner, 1);
        QVERIFY(QTest::qWaitForWindowExposed(&drawer));
        QCOMPARE(group->transientParent(), nullptr);
        // The platform's choice on this test platform: keep the owner.
        QCOMPARE(TransientForActive::modeForPlatform(), TransientForActive::Mode::KeepOwner);
    }

    // Last: what it learns holds for the rest of the process.
    void toolWindowGivesUpItsParentWhereAClickInTheParentKeepsTheKeysInIt() {
        Document first({100, 80});
        QVERIFY(showAndWait(first));
        first.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&first));
        FloatingWindow floating(&first);
        floating.setContentSize(200, 100);
        auto* follow = new TransientForActive(&floating, TransientForActive::Mode::FollowActive);
        floating.Show();
        QVERIFY(QTest::qWaitForWindowActive(&floating));
        QCOMPARE(follow->transientParent(), first.windowHandle());

        // A press in the parent, and the compositor gives the keys to the child, as weston does.
        QTest::mousePress(first.windowHandle(), Qt::LeftButton, {}, QPoint(20, 40));
        QTest::mouseRelease(first.windowHandle(), Qt::LeftButton, {}, QPoint(20, 40));
        floating.activateWindow();
        // What was learnt is asked of the class and not of one object. It stays set in this
        // process, so a test added after this one would find tool windows that take no parent.
        QTRY_VERIFY(TransientForActive::parentClicksGoToChild());
        QCOMPARE(follow->transientParent(), nullptr);
        // The pressed window asked for the keys again, and no parent is taken any more.
        QTRY_COMPARE(QGuiApplication::focusWindow(), first.windowHandle());
        QCOMPARE(follow->transientParent(), nullptr);
    }
};

// Creates the QApplication that the widgets need and runs the slots in the order they are
// declared, which is what keeps the last test last.
QTEST_MAIN(FramesTest)
#include "tst_frames.moc"

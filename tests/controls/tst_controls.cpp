// The small controls Qt lacks: disclosure triangle, up/down arrows, progress wheel and bevel
// button, driven by mouse and by a screen reader's actions; and the popup menu's closed list.

#include "toolkit/controls/bevelbutton.h"
#include "toolkit/controls/disclosuretriangle.h"
#include "toolkit/controls/popupmenu.h"
#include "toolkit/controls/progresswheel.h"
#include "toolkit/controls/updownarrows.h"
#include "toolkit/core/readerevents.h"
#include "toolkit/core/readerroles.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QElapsedTimer>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <cstdlib>

using namespace vitrine::toolkit;

namespace {

// Presses the screen reader's button action on `interface`; false when it offers none.
bool pressThroughAccessibility(QAccessibleInterface* interface,
                               const QString& action = QAccessibleActionInterface::pressAction()) {
    // A null interface counts as one that offers no action, so callers can pass a lookup's result
    // straight in and let QVERIFY report the failure.
    QAccessibleActionInterface* actions = interface ? interface->actionInterface() : nullptr;
    if (!actions || !actions->actionNames().contains(action))
        return false;
    actions->doAction(action);
    return true;
}

// How far the centre of the ink of a glyph drawn on a plain background lies from the centre of
// the image, in pixels.
QPointF inkOffset(const QImage& image) {
    // The top-left pixel stands for the background, so the glyph must leave that corner bare. Ink
    // is the absolute difference in grey, which works for dark on light and for light on dark.
    const int background = qGray(image.pixel(0, 0));
    QPointF sum;
    qreal total = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int ink = std::abs(qGray(image.pixel(x, y)) - background);
            // Each pixel weighs in at its middle, hence the 0.5. In an evenly inked row 18 pixels
            // wide the middles run from 0.5 to 17.5 and average 9, which is exactly the centre
            // QRectF gives, so even ink yields no offset.
            sum += ink * QPointF(x + 0.5, y + 0.5);
            total += ink;
        }
    }
    // A blank image has no centre of ink and would divide by zero. It yields (0, 0), which the
    // caller's threshold of -0.25 rejects, so a triangle that draws nothing fails the test.
    if (total == 0)
        return {};
    return sum / total - QRectF(image.rect()).center();
}

// Numbers the repaints of a window and records, for each, which of two widgets it painted.
class RepaintLog : public QObject {
public:
    // The three widgets are borrowed and must be alive when the filters are installed. Qt drops
    // the filters when this object is destroyed.
    RepaintLog(QWidget* window, QWidget* wheel, QWidget* other)
        : m_window(window)
        , m_wheel(wheel)
        , m_other(other) {
        for (QWidget* watched : {window, wheel, other})
            watched->installEventFilter(this);
    }
    // Repaints in which the wheel painted, and those of them in which the other did not.
    int wheelPaints() const { return int(m_wheelIn.size()); }
    // Counts the repaint numbers found in the wheel's set and missing from the other's. With the
    // wheel in 1, 2 and 4 and the other in 1, 3 and 4, the answer is 1, for repaint 2.
    int wheelAlone() const {
        int alone = 0;
        for (int repaint : m_wheelIn)
            alone += m_otherIn.contains(repaint) ? 0 : 1;
        return alone;
    }

protected:
    // A filter sees an event before its target does. The window's UpdateRequest therefore raises
    // the number first, and the Paint events sent while the window handles it are filed under that
    // new number.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && event->type() == QEvent::UpdateRequest)
            ++m_repaint;
        else if (watched == m_wheel && event->type() == QEvent::Paint)
            m_wheelIn.insert(m_repaint);
        else if (watched == m_other && event->type() == QEvent::Paint)
            m_otherIn.insert(m_repaint);
        // False passes the event on. Returning true would swallow the very repaints being counted.
        return false;
    }

private:
    QWidget* m_window;
    QWidget* m_wheel;
    QWidget* m_other;
    // Paints that come before the first UpdateRequest seen are filed under 0.
    int m_repaint = 0;
    // Sets, so a widget painted twice within one repaint still counts once.
    QSet<int> m_wheelIn;
    QSet<int> m_otherIn;
};

// What screen readers would be told: every accessibility event of the controls, in order.
struct ReaderEvents {
    struct Seen {
        QObject* object;
        QAccessible::Event type;
        QAccessible::State changed;
        QVariant value;
    };
    // Static because the recorder is a plain function pointer with no object behind it. Two
    // ReaderEvents alive together would share this list, so a test keeps one at a time.
    static inline QList<Seen> seen;
    static void record(QAccessibleEvent* event) {
        // What the checks need is copied out, as the event itself need not outlive this call. The
        // changed states and the value stay empty for the types that carry none.
        Seen entry{event->object(), event->type(), {}, {}};
        // The event's type decides which subclass it may be cast to, so each cast has to stay
        // behind its own test.
        if (event->type() == QAccessible::StateChanged)
            entry.changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
        if (event->type() == QAccessible::ValueChanged)
            entry.value = static_cast<QAccessibleValueChangeEvent*>(event)->value();
        seen.append(entry);
    }
    ReaderEvents() {
        seen.clear();
        // The earlier recorder is kept and put back by the destructor, so a check that leaves the
        // test early still restores it.
        m_previous = installReaderEventRecorder(&ReaderEvents::record);
    }
    ~ReaderEvents() { installReaderEventRecorder(m_previous); }
    // A copy would put the earlier recorder back a second time, perhaps over one installed since.
    ReaderEvents(const ReaderEvents&) = delete;
    ReaderEvents& operator=(const ReaderEvents&) = delete;

private:
    QAccessible::UpdateHandler m_previous;
};

// Longer than the arrows' first repeat delay: waiting this long shows that no step comes.
constexpr int longerThanARepeatMs = 400;

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// test of the same name, which then runs once per row and reads its columns with QFETCH, so column
// names and types must match in both.
class TestControls : public QObject {
    Q_OBJECT

private slots:
    void triangleTurnsOnEachClickBeforeAction_data();
    void triangleTurnsOnEachClickBeforeAction();
    void triangleSetValueTurnsSilently();
    void trianglePointsRightFoldedAndDownUnfolded_data();
    void trianglePointsRightFoldedAndDownUnfolded();

    void arrowClickOnAHalfEmitsItsSignalOnce_data();
    void arrowClickOnAHalfEmitsItsSignalOnce();
    void arrowHeldRepeatsUntilReleasedOrHidden_data();
    void arrowHeldRepeatsUntilReleasedOrHidden();
    void arrowScreenReaderPressStepsOnce_data();
    void arrowScreenReaderPressStepsOnce();

    void wheelSpinsOnlyWhileVisible();
    void wheelTurnsWhileSpinning();
    void wheelTurnsWithItsWindowsRepaints();

    void bevelClickEmitsActionAndKeepsValue_data();
    void bevelClickEmitsActionAndKeepsValue();
    void bevelValueShowsItPressedIn();

    void stateAndValueChangesReachScreenReaders_data();
    void stateAndValueChangesReachScreenReaders();

    void closedPopupListHasNoFocusedRow();
    void popupChoiceByKeyIsToldAsTheChosenRowOncePerChange();
};

// The expected state follows from the parity of the clicks, as the triangle starts folded: one
// click unfolds it, two fold it again.
void TestControls::triangleTurnsOnEachClickBeforeAction_data() {
    QTest::addColumn<bool>("byScreenReader");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<bool>("unfolded");

    QTest::newRow("one mouse click unfolds") << false << 1 << true;
    QTest::newRow("two mouse clicks fold again") << false << 2 << false;
    QTest::newRow("one screen-reader press unfolds") << true << 1 << true;
    QTest::newRow("two screen-reader presses fold again") << true << 2 << false;
}

void TestControls::triangleTurnsOnEachClickBeforeAction() {
    QFETCH(bool, byScreenReader);
    QFETCH(int, clicks);
    QFETCH(bool, unfolded);

    DisclosureTriangle triangle;
    triangle.resize(18, 18);
    // The value is read inside the Action handler, not after the click. Were the triangle to emit
    // first and turn later, the list would hold the old value and the check below would fail.
    QList<bool> valuesSeenByAction;
    connect(&triangle, &DisclosureTriangle::Action, this,
            [&] { valuesSeenByAction << triangle.Value(); });

    for (int click = 1; click <= clicks; ++click) {
        if (byScreenReader)
            QVERIFY(pressThroughAccessibility(QAccessible::queryAccessibleInterface(&triangle)));
        else
            QTest::mouseClick(&triangle, Qt::LeftButton);
        // Waits, so an Action that arrives through the event loop also counts. Comparing with the
        // click number shows that each click gives one Action, not merely that the total comes out
        // right.
        QTRY_COMPARE(valuesSeenByAction.size(), click);
        // Odd clicks must have unfolded it and even ones folded it: click 1 gives true, click 2
        // gives false.
        QCOMPARE(valuesSeenByAction.last(), click % 2 == 1);
    }
    QCOMPARE(triangle.Value(), unfolded);
    const QAccessible::State state = QAccessible::queryAccessibleInterface(&triangle)->state();
    // Expanded and collapsed are separate flags in Qt, so both are checked; setting one does not
    // clear the other.
    QCOMPARE(state.expanded, unfolded);
    QCOMPARE(state.collapsed, !unfolded);
}

void TestControls::triangleSetValueTurnsSilently() {
    DisclosureTriangle triangle;
    // The spy is in place before the first setValue(), so an Action from either turn would show in
    // the final count.
    QSignalSpy actions(&triangle, &DisclosureTriangle::Action);
    QVERIFY(!triangle.Value());

    triangle.setValue(true);
    QVERIFY(triangle.Value());
    QVERIFY(QAccessible::queryAccessibleInterface(&triangle)->state().expanded);
    triangle.setValue(false);
    QVERIFY(!triangle.Value());
    QCOMPARE(actions.count(), 0);
}

void TestControls::trianglePointsRightFoldedAndDownUnfolded_data() {
    QTest::addColumn<bool>("unfolded");
    // The direction of the tip as a unit vector. Widget y grows downwards, so (0, 1) points down.
    QTest::addColumn<QPointF>("tip");

    QTest::newRow("folded points right") << false << QPointF(1, 0);
    QTest::newRow("unfolded points down") << true << QPointF(0, 1);
}

void TestControls::trianglePointsRightFoldedAndDownUnfolded() {
    QFETCH(bool, unfolded);
    QFETCH(QPointF, tip);

    DisclosureTriangle triangle;
    triangle.resize(18, 18);
    triangle.setValue(unfolded);
    // grab() renders the widget into a pixmap without its being shown, so this test needs no
    // exposed window.
    const QPointF offset = inkOffset(triangle.grab().toImage());

    // A triangle's ink gathers towards its flat side, away from its tip, and it is symmetric
    // about the line through its tip.
    const qreal towardsTip = QPointF::dotProduct(offset, tip);
    // The part of the offset at right angles to the tip. Folded, with tip (1, 0), an offset of
    // (-0.9, 0.02) gives -0.9 towards the tip and -0.02 across, and both checks pass. Unfolded,
    // with tip (0, 1), this is simply the offset's x.
    const qreal across = offset.x() * tip.y() - offset.y() * tip.x();
    const QByteArray where =
        QStringLiteral("ink offset %1, %2").arg(offset.x()).arg(offset.y()).toUtf8();
    // The sign tells the direction: a triangle pointing the opposite way would give a positive
    // number here. The margin of a quarter pixel also rejects a blank or evenly filled picture.
    QVERIFY2(towardsTip < -0.25, where);
    QVERIFY2(qAbs(across) < 0.1, where);
}

void TestControls::arrowClickOnAHalfEmitsItsSignalOnce_data() {
    QTest::addColumn<QPoint>("where");
    QTest::addColumn<int>("ups");
    QTest::addColumn<int>("downs");

    // The points count from the widget's top left and assume the height of sizeHint(), with the
    // border between the halves somewhere between y = 4 and y = 18. A change of that size may need
    // new points.
    QTest::newRow("upper half steps up") << QPoint(6, 4) << 1 << 0;
    QTest::newRow("lower half steps down") << QPoint(6, 18) << 0 << 1;
}

void TestControls::arrowClickOnAHalfEmitsItsSignalOnce() {
    QFETCH(QPoint, where);
    QFETCH(int, ups);
    QFETCH(int, downs);

    UpDownArrows arrows;
    arrows.resize(arrows.sizeHint());
    arrows.show();
    // windowHandle(), used below, is null until the widget has a native window, so the arrows must
    // be shown before the click.
    QVERIFY(QTest::qWaitForWindowExposed(&arrows));
    QSignalSpy upSpy(&arrows, &UpDownArrows::Up);
    QSignalSpy downSpy(&arrows, &UpDownArrows::Down);

    // Through the window, so that Qt routes the click to whatever lies under the point.
    QTest::mouseClick(arrows.windowHandle(), Qt::LeftButton, {}, where);
    // Both signals are counted, so a click that steps the wrong way as well as the right one is
    // caught.
    QCOMPARE(upSpy.count(), ups);
    QCOMPARE(downSpy.count(), downs);
}

void TestControls::arrowHeldRepeatsUntilReleasedOrHidden_data() {
    QTest::addColumn<QPoint>("where");
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("stopByHiding");

    // Both directions are crossed with both ways of stopping, since hiding the control sends it no
    // mouse release.
    QTest::newRow("up, released") << QPoint(6, 4) << true << false;
    QTest::newRow("down, released") << QPoint(6, 18) << false << false;
    QTest::newRow("up, hidden while held") << QPoint(6, 4) << true << true;
    QTest::newRow("down, hidden while held") << QPoint(6, 18) << false << true;
}

void TestControls::arrowHeldRepeatsUntilReleasedOrHidden() {
    QFETCH(QPoint, where);
    QFETCH(bool, up);
    QFETCH(bool, stopByHiding);

    UpDownArrows arrows;
    arrows.resize(arrows.sizeHint());
    arrows.show();
    QVERIFY(QTest::qWaitForWindowExposed(&arrows));
    // The row picks which signal should repeat. The opposite one is watched too and has to stay at
    // zero to the end.
    QSignalSpy steps(&arrows, up ? &UpDownArrows::Up : &UpDownArrows::Down);
    QSignalSpy otherSteps(&arrows, up ? &UpDownArrows::Down : &UpDownArrows::Up);

    QTest::mousePress(arrows.windowHandle(), Qt::LeftButton, {}, where);
    QCOMPARE(steps.count(), 1); // at once, as a spin box does
    // More than two means the immediate step and at least two repeats, which shows that the timer
    // goes on and does not fire just once.
    QTRY_VERIFY(steps.count() > 2);
    if (stopByHiding)
        arrows.hide();
    else
        QTest::mouseRelease(arrows.windowHandle(), Qt::LeftButton, {}, where);
    // Read after the stop, so a repeat that slipped in just before it is not taken for a late one.
    const int stepsWhenStopped = steps.count();
    QTest::qWait(longerThanARepeatMs);
    QCOMPARE(steps.count(), stepsWhenStopped);
    QCOMPARE(otherSteps.count(), 0);
    if (stopByHiding) // leave no button held for the next test
        QTest::mouseRelease(arrows.windowHandle(), Qt::LeftButton, {}, where);
}

void TestControls::arrowScreenReaderPressStepsOnce_data() {
    QTest::addColumn<int>("child");
    QTest::addColumn<bool>("up");

    QTest::newRow("first child steps up") << 0 << true;
    QTest::newRow("second child steps down") << 1 << false;
}

void TestControls::arrowScreenReaderPressStepsOnce() {
    QFETCH(int, child);
    QFETCH(bool, up);

    UpDownArrows arrows;
    arrows.resize(arrows.sizeHint());
    QSignalSpy steps(&arrows, up ? &UpDownArrows::Up : &UpDownArrows::Down);
    QSignalSpy otherSteps(&arrows, up ? &UpDownArrows::Down : &UpDownArrows::Up);

    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(&arrows);
    QVERIFY(interface);
    // Each arrow is a child of its own to a screen reader, the upper first. The rows' child
    // numbers 0 and 1 rest on this order.
    QCOMPARE(interface->childCount(), 2);
    QVERIFY(pressThroughAccessibility(interface->child(child)));
    QTRY_COMPARE(steps.count(), 1);
    // A screen reader's press has no matching release, so a control that treated it as a held
    // button would go on stepping. The wait gives such a repeat time to show.
    QTest::qWait(longerThanARepeatMs);
    QCOMPARE(steps.count(), 1);
    QCOMPARE(otherSteps.count(), 0);
}

void TestControls::wheelSpinsOnlyWhileVisible() {
    QWidget window;
    window.resize(100, 100);
    ProgressWheel wheel(&window);
    wheel.setGeometry(10, 10, 16, 16);
    // Hidden explicitly before the window is shown; otherwise showing the window would show its
    // child as well.
    wheel.setVisible(false);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!wheel.isSpinning());

    wheel.setVisible(true);
    QVERIFY(wheel.isSpinning());
    window.hide(); // the wheel stays Visible but is no longer shown
    QVERIFY(!wheel.isSpinning());
    // Showing the window is enough to restart the wheel, with no new setVisible() call, so
    // spinning has to follow the real showing and not just the wheel's own flag.
    window.show();
    QVERIFY(wheel.isSpinning());
    wheel.setVisible(false);
    QVERIFY(!wheel.isSpinning());
}

void TestControls::wheelTurnsWhileSpinning() {
    ProgressWheel wheel;
    wheel.resize(wheel.sizeHint());
    wheel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wheel));
    const QImage first = wheel.grab().toImage();
    // Grabs again and again until a picture differs from the first, so the test does not depend on
    // when a turn falls. A wheel that stands still fails at the timeout.
    QTRY_VERIFY(wheel.grab().toImage() != first);
}

void TestControls::wheelTurnsWithItsWindowsRepaints() {
    // Beside a control that changes every 60 ms, as the list does while it fills, the wheel's
    // turns (one every 80 ms) go into the window's repaints instead of adding their own.
    QWidget window;
    window.resize(200, 60);
    ProgressWheel wheel(&window);
    wheel.setGeometry(10, 10, 16, 16);
    QWidget other(&window);
    other.setGeometry(50, 10, 100, 20);
    // Gives the plain widget a background to fill, so that its updates change something on screen.
    other.setAutoFillBackground(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(100); // past the first paint

    // Created after the window has settled, so the first paints stay out of the counts.
    RepaintLog log(&window, &wheel, &other);
    QTimer changes;
    changes.setInterval(60);
    // qOverload<>() picks the update() that takes no arguments, as the name alone is ambiguous.
    connect(&changes, &QTimer::timeout, &other, qOverload<>(&QWidget::update));
    changes.start();
    QElapsedTimer clock;
    clock.start();
    QTest::qWait(2000);
    // The real time is measured because qWait() may overrun. At 2000 ms the wheel is due 25 turns,
    // so up to 27 paints pass; the 2 spare ones cover turns at the edges of the interval.
    const qint64 elapsedMs = clock.elapsed();
    changes.stop();

    // Its pace is kept: never ahead of one turn per 80 ms, and not far behind.
    QVERIFY2(log.wheelPaints() <= elapsedMs / 80 + 2,
             qPrintable(QString::number(log.wheelPaints())));
    // Half the pace is enough on a busy machine: 2000 / 80 / 2 gives 12 in whole numbers. This
    // floor also keeps the next check honest, since a wheel that never painted would have no
    // repaints alone. With 25 paints, at most 5 may be without the other widget.
    QVERIFY2(log.wheelPaints() >= elapsedMs / 80 / 2,
             qPrintable(QString::number(log.wheelPaints())));
    // On a timer of its own, nearly every turn would be a repaint of its own.
    QVERIFY2(log.wheelAlone() <= log.wheelPaints() / 5,
             qPrintable(QStringLiteral("%1 of %2").arg(log.wheelAlone()).arg(log.wheelPaints())));
}

void TestControls::bevelClickEmitsActionAndKeepsValue_data() {
    QTest::addColumn<bool>("value");
    QTest::addColumn<bool>("byScreenReader");

    // Each starting value is tried by both routes, so a button that set itself to a fixed value on
    // a click would fail in one of the rows.
    QTest::newRow("out, mouse") << false << false;
    QTest::newRow("in, mouse") << true << false;
    QTest::newRow("out, screen reader") << false << true;
    QTest::newRow("in, screen reader") << true << true;
}

void TestControls::bevelClickEmitsActionAndKeepsValue() {
    QFETCH(bool, value);
    QFETCH(bool, byScreenReader);

    BevelButton bevel(QStringLiteral("Tiroir"));
    bevel.resize(156, 22);
    // Set before the spy exists, so that the count covers just the click.
    bevel.setValue(value);
    QSignalSpy actions(&bevel, &BevelButton::Action);

    // A screen reader offers it as something that toggles, as it shows pressed in or out.
    if (byScreenReader)
        QVERIFY(pressThroughAccessibility(QAccessible::queryAccessibleInterface(&bevel),
                                          QAccessibleActionInterface::toggleAction()));
    else
        QTest::mouseClick(&bevel, Qt::LeftButton);
    QTRY_COMPARE(actions.count(), 1);
    // Unlike the triangle, the button does not turn itself: a click reports Action, and whoever
    // handles it calls setValue(). The accessible state must follow the value and not the click.
    QCOMPARE(bevel.Value(), value);
    QCOMPARE(QAccessible::queryAccessibleInterface(&bevel)->state().pressed, value);
}

void TestControls::bevelValueShowsItPressedIn() {
    BevelButton bevel(QStringLiteral("Tiroir"));
    bevel.resize(156, 22);
    const QImage out = bevel.grab().toImage();

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&bevel);

    bevel.setValue(true);
    QVERIFY(bevel.Value());
    // The picture is compared as well as the value, since a setValue() that forgot to repaint
    // differently would satisfy the value check alone.
    QVERIFY(bevel.grab().toImage() != out);
    QVERIFY(accessible->state().pressed);
    bevel.setValue(false);
    // Going back out must give the first picture pixel for pixel, so nothing of the pressed look
    // may linger.
    QCOMPARE(bevel.grab().toImage(), out);
    QVERIFY(!accessible->state().pressed);
}

void TestControls::stateAndValueChangesReachScreenReaders_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("bevel button: pressed as the drawer goes out and in") << "bevel";
    QTest::newRow("triangle: expanded and collapsed") << "triangle";
    QTest::newRow("arrows: the counter as their value") << "arrows";
}

void TestControls::stateAndValueChangesReachScreenReaders() {
    QFETCH(QString, control);
    BevelButton bevel(QStringLiteral("Tiroir"));
    DisclosureTriangle triangle;
    UpDownArrows arrows;
    // The casts give the three branches one common type. All three controls exist in each row, but
    // the loop changes just the one named, so an event from another would fail the object check.
    QObject* object = control == "bevel"      ? static_cast<QObject*>(&bevel)
                      : control == "triangle" ? static_cast<QObject*>(&triangle)
                                              : static_cast<QObject*>(&arrows);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    QVERIFY(accessible);

    ReaderEvents events;
    // The value alternates, so each pass is a real change from the one before and must tell
    // exactly one event. The third pass shows that turning on still tells after a turn off.
    for (const bool on : {true, false, true}) {
        ReaderEvents::seen.clear();
        if (control == "bevel") {
            bevel.setValue(on);
            // A toggle button to readers, "pressed" or "not pressed"; never a check box.
            QVERIFY(readerRoleOf(accessible) == ReaderRole::ToggleButton);
            QCOMPARE(accessible->role(), QAccessible::Button);
            QVERIFY(!accessible->state().checkable);
            QVERIFY(!accessible->state().checked);
            QCOMPARE(accessible->state().pressed, on);
        } else if (control == "triangle") {
            triangle.setValue(on);
            QCOMPARE(accessible->state().expanded, on);
            QCOMPARE(accessible->state().collapsed, !on);
        } else {
            arrows.setShownValue(on ? 7 : -3);
            QVERIFY(accessible->valueInterface());
            QCOMPARE(accessible->valueInterface()->currentValue().toInt(), on ? 7 : -3);
        }
        // One change, one event: none would leave the reader with the old state, and two would
        // make it speak twice.
        QCOMPARE(ReaderEvents::seen.size(), 1);
        const ReaderEvents::Seen& event = ReaderEvents::seen.constFirst();
        QCOMPARE(event.object, object);
        if (control == "arrows") {
            QCOMPARE(event.type, QAccessible::ValueChanged);
            QCOMPARE(event.value.toInt(), on ? 7 : -3);
        } else {
            QCOMPARE(event.type, QAccessible::StateChanged);
            // These flags say which states changed, not what they became, so the same check serves
            // for on and off. Folding or unfolding flips both expanded and collapsed, and both
            // must be marked.
            QVERIFY(control == "bevel" ? event.changed.pressed
                                       : event.changed.expanded && event.changed.collapsed);
        }
    }
    // The same value again tells nothing.
    ReaderEvents::seen.clear();
    // Each control gets the value it already holds, so any event here would be an announcement of
    // nothing.
    bevel.setValue(bevel.Value());
    triangle.setValue(triangle.Value());
    arrows.setShownValue(arrows.shownValue());
    QCOMPARE(ReaderEvents::seen.size(), 0);
}

// A reader asking which object is focused must not be sent into the closed list; open, the
// list shows the chosen row as Qt does.
void TestControls::closedPopupListHasNoFocusedRow() {
    QWidget window;
    // The window owns the menu through the parent link and deletes it when the test ends.
    auto* menu = new PopupMenu(&window);
    menu->addItems({QStringLiteral("un"), QStringLiteral("deux"), QStringLiteral("trois")});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The first accessible child of the menu is its list, present even while the popup is closed.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(menu)->child(0);
    QVERIFY(list);
    // Collects the names of all focused rows, not just the first, so a stray second one would show
    // in a failure. Rows without an interface are skipped.
    const auto focusedRows = [list] {
        QStringList rows;
        for (int i = 0; i < list->childCount(); ++i) {
            QAccessibleInterface* row = list->child(i);
            if (row && row->state().focused)
                rows << row->text(QAccessible::Name);
        }
        return rows;
    };
    QCOMPARE(focusedRows(), QStringList());
    menu->setCurrentIndex(2);
    QCOMPARE(focusedRows(), QStringList());
    // The menu has row 2 chosen, yet the closed list must have no current row: Qt's views report
    // their current row as the focused one.
    QVERIFY(!menu->view()->currentIndex().isValid());

    // Open, the chosen row is the list's current one, and the keys choose from there.
    menu->showPopup();
    QTRY_VERIFY(menu->view()->isVisible());
    QCOMPARE(menu->view()->currentIndex().row(), 2);
    // From row 2, Up moves to row 1 and Return takes it. Had the list opened without a current
    // row, the keys would not lead there from the chosen one.
    QTest::keyClick(menu->view(), Qt::Key_Up);
    QTest::keyClick(menu->view(), Qt::Key_Return);
    QTRY_VERIFY(!menu->view()->isVisible());
    QCOMPARE(menu->currentIndex(), 1);
    // Waits, because the list may lose its current row a moment after it has disappeared from
    // view.
    QTRY_COMPARE(focusedRows(), QStringList());

    menu->showPopup();
    QTRY_VERIFY(menu->view()->isVisible());
    QCOMPARE(menu->view()->currentIndex().row(), 1);
    // Closes without choosing, which must clear the current row just as taking one does.
    menu->hidePopup();
    QTRY_VERIFY(!menu->view()->isVisible());
    QTRY_COMPARE(focusedRows(), QStringList());
}

// The reader hears the new choice from the row it is told of; a burst of keys tells each change
// once, and a key that changes nothing tells nothing. A row taken from the open list is told too:
// Qt closes the list before it changes the choice.
void TestControls::popupChoiceByKeyIsToldAsTheChosenRowOncePerChange() {
    QWidget window;
    auto* menu = new PopupMenu(&window);
    menu->addItems({QStringLiteral("un"), QStringLiteral("deux"), QStringLiteral("trois")});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    menu->setFocus();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(menu)->child(0);
    QVERIFY(list);

    // Static because the recorder below has to convert to a plain function pointer, so its lambda
    // may capture nothing. It outlives the test, hence the clear() that follows.
    static QList<QAccessible::Id> told;
    told.clear();
    const QAccessible::UpdateHandler previous =
        installReaderEventRecorder([](QAccessibleEvent* event) {
            // Focus, value and other events pass unrecorded, so the comparison is about the
            // announced rows alone.
            if (event->type() == QAccessible::ActiveDescendantChanged)
                told << QAccessible::uniqueId(event->accessibleInterface());
        });
    // Rows are compared by accessible id, which ties the event to the very object the list hands
    // out for that row.
    const auto rowId = [list](int row) { return QAccessible::uniqueId(list->child(row)); };

    QList<QAccessible::Id> expected;
    // Filling an empty menu chooses row 0, so each round goes to row 1 and back. The 50 rounds
    // expect 100 entries, 1, 0, 1, 0 and so on; comparing the whole list catches lost, merged,
    // doubled and reordered ones.
    for (int i = 0; i < 50; ++i) {
        QTest::keyClick(menu, Qt::Key_Down);
        expected << rowId(1);
        QTest::keyClick(menu, Qt::Key_Up);
        expected << rowId(0);
    }
    QTest::keyClick(menu, Qt::Key_Up); // already on the first row
    QCOMPARE(menu->currentIndex(), 0);
    QCOMPARE(told, expected);
    QCOMPARE(list->child(0)->text(QAccessible::Name), QStringLiteral("un"));

    told.clear();
    menu->showPopup();
    QTRY_VERIFY(menu->view()->isVisible());
    // Down moves the highlight from row 0 to row 1 and Return takes it. Exactly one entry is
    // expected for the pair, so the move inside the open list must not add its own.
    QTest::keyClick(menu->view(), Qt::Key_Down);
    QTest::keyClick(menu->view(), Qt::Key_Return);
    QTRY_VERIFY(!menu->view()->isVisible());
    QCOMPARE(menu->currentIndex(), 1);
    QCOMPARE(told, QList<QAccessible::Id>{rowId(1)});
    installReaderEventRecorder(previous);
}

QTEST_MAIN(TestControls)
#include "tst_controls.moc"

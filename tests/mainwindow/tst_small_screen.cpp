// The main window on a laptop's screen (1366x768) with the desktop font at 11 pt, which makes the
// window higher than the screen: the window keeps to the screen and its content scrolls, and
// whatever takes the keyboard focus scrolls into view. (At the reference font the window fits
// here but for a window manager's title bar: the display tests see that case.) Fitting itself is
// checked on plain windows against areas of every shape.

#include "testsupport.h"
#include "toolkit/controls/bevelbutton.h"
#include "toolkit/core/fontscale.h"
#include "toolkit/core/window.h"
#include "windows/main/WinMain.h"

#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTextEdit>
#include <QWindow>

using namespace vitrine;

namespace {

using testing::mainWindow;

// Whether all of `widget` shows in the scroll area's view.
bool inView(const QScrollArea& scroller, const QWidget* widget) {
    const QRect view = scroller.viewport()->rect();
    const QRect rect(widget->mapTo(scroller.viewport(), QPoint(0, 0)), widget->size());
    return view.contains(rect);
}

QString describe(const QRect& rect) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

// A fixed-size window with a menu-less content area of `size`.
class FixedWindow : public toolkit::Window {
public:
    explicit FixedWindow(QSize size) {
        setContentSize(size.width(), size.height());
        setResizeable(false);
    }
};

// The sizes a widget's resize events have carried.
class SizesSeen : public QObject {
public:
    explicit SizesSeen(QWidget* widget) { widget->installEventFilter(this); }
    QList<QSize> sizes;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            sizes.append(static_cast<QResizeEvent*>(event)->size());
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class SmallScreen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QFont font = toolkit::referenceFont();
        font.setPointSize(11);
        QApplication::setFont(font);
        testing::startProgram();
        QVERIFY(WinMain::existing());
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow()));
        QCOMPARE(mainWindow().screen()->availableGeometry().size(), QSize(1366, 768));
    }

    void windowKeepsToTheScreenAndItsContentScrolls() {
        WinMain& window = mainWindow();
        const QRect available = window.screen()->availableGeometry();
        QVERIFY2(available.contains(window.frameGeometry()),
                 qPrintable(describe(window.frameGeometry()) + QLatin1String(" around ") +
                            describe(window.geometry())));
        QScrollArea* scroller = window.contentScroller();
        QVERIFY2(scroller, qPrintable(describe(window.frameGeometry()) + QLatin1String(" around ") +
                                      describe(window.geometry())));
        QCOMPARE(scroller->widget(), window.content());
        // The controls keep the places they were laid out at; only the view is smaller.
        const QSize laidOut = toolkit::scaled(QSize(1040, 740), toolkit::layoutScale());
        QVERIFY(laidOut.height() > 768);
        QCOMPARE(window.content()->size(), laidOut);
        QVERIFY(scroller->verticalScrollBar()->isVisible());
        QVERIFY(!scroller->horizontalScrollBar()->isVisible());
        QCOMPARE(scroller->verticalScrollBar()->maximum(),
                 laidOut.height() - scroller->viewport()->height());
    }

    void everyControlCanBeScrolledIntoView_data() {
        QTest::addColumn<QWidget*>("control");
        for (QWidget* widget : mainWindow().content()->findChildren<QWidget*>()) {
            if (!widget->objectName().isEmpty() && !widget->isHidden() &&
                widget->parentWidget() == mainWindow().content())
                QTest::newRow(
                    qPrintable(widget->objectName() + widget->property("Index").toString()))
                    << widget;
        }
    }
    void everyControlCanBeScrolledIntoView() {
        QFETCH(QWidget*, control);
        QScrollArea* scroller = mainWindow().contentScroller();
        QVERIFY(scroller);
        scroller->ensureWidgetVisible(control, 0, 0);
        QVERIFY(inView(*scroller, control));
    }

    void focusMovingToAControlOutOfViewScrollsItIntoView() {
        WinMain& window = mainWindow();
        QScrollArea* scroller = window.contentScroller();
        QVERIFY(scroller);
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        scroller->verticalScrollBar()->setValue(0);
        QVERIFY(!inView(*scroller, window.findChild<toolkit::BevelButton*>("BevelButtonOnOff")));
        window.findChild<toolkit::BevelButton*>("BevelButtonOnOff")
            ->setFocus(Qt::ShortcutFocusReason);
        QTRY_VERIFY(inView(*scroller, window.findChild<toolkit::BevelButton*>("BevelButtonOnOff")));
        window.findChild<QTextEdit*>("TextAreaWinMain1")->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(inView(*scroller, window.findChild<QTextEdit*>("TextAreaWinMain1")));
    }

    // Tab visits the controls in the window's order, each in view as it gets there.
    void tabShowsEachControlItReaches() {
        WinMain& window = mainWindow();
        QScrollArea* scroller = window.contentScroller();
        QVERIFY(scroller);
        window.findChild<QTextEdit*>("TextAreaWinMain1")->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), window.findChild<QTextEdit*>("TextAreaWinMain1"));
        bool reachedBevelButton = false;
        for (int step = 0; step < 40 && !reachedBevelButton; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            QVERIFY(window.content()->isAncestorOf(focus));
            if (focus->height() <= scroller->viewport()->height())
                QVERIFY2(inView(*scroller, focus), qPrintable(focus->objectName()));
            reachedBevelButton =
                focus == window.findChild<toolkit::BevelButton*>("BevelButtonOnOff");
        }
        QVERIFY(reachedBevelButton);
    }

    void windowFitsWithinTheRoomItIsGiven_data() {
        QTest::addColumn<QSize>("room");
        QTest::addColumn<bool>("across");
        QTest::addColumn<bool>("down");
        QTest::newRow("room enough") << QSize(600, 500) << false << false;
        QTest::newRow("too low") << QSize(600, 300) << false << true;
        QTest::newRow("too narrow") << QSize(300, 500) << true << false;
        QTest::newRow("too small both ways") << QSize(300, 300) << true << true;
        // The bar across takes the last rows: the content needs the bar down as well.
        QTest::newRow("just high enough, too narrow") << QSize(300, 400) << true << true;
    }
    void windowFitsWithinTheRoomItIsGiven() {
        QFETCH(QSize, room);
        QFETCH(bool, across);
        QFETCH(bool, down);
        const QSize content(400, 400);
        FixedWindow window(content);
        const QRect available(QPoint(100, 50), room);
        window.fitWithin(available);
        QCOMPARE(window.contentScroller() != nullptr, across || down);
        QCOMPARE(window.content()->size(), content);
        if (!across && !down) {
            QCOMPARE(window.size(), content);
            return;
        }
        const int extent = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const QSize expected(across ? room.width() : content.width() + extent,
                             down ? room.height() : content.height() + extent);
        QCOMPARE(window.size(), expected);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QScrollArea* scroller = window.contentScroller();
        QCOMPARE(scroller->horizontalScrollBar()->isVisible(), across);
        QCOMPARE(scroller->verticalScrollBar()->isVisible(), down);
        QVERIFY2(available.contains(window.frameGeometry()),
                 qPrintable(describe(window.frameGeometry()) + QLatin1String(" around ") +
                            describe(window.geometry())));
    }

    // Given room again, the window drops its scroll area and is as it was laid out.
    void windowGivenRoomAgainNoLongerScrolls() {
        FixedWindow window(QSize(400, 400));
        window.fitWithin(QRect(0, 0, 300, 300));
        QVERIFY(window.contentScroller());
        window.fitWithin(QRect(0, 0, 1000, 1000));
        QVERIFY(!window.contentScroller());
        QCOMPARE(window.centralWidget(), window.content());
        QVERIFY(!window.content()->isHidden());
        QCOMPARE(window.size(), QSize(400, 400));
    }

    // A size the window system hands a fixed-size window (as Qt's Wayland plugin does when it
    // adds a title bar of its own) is turned down; one it insists on is kept after a few.
    void fixedWindowTurnsDownAnotherSizeButNotForever() {
        const QSize content(400, 300);
        FixedWindow window(content);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QSize fixed = window.size();
        QSize offered = fixed - QSize(6, 33);
        SizesSeen seen(&window);
        // Each offer reaches the window, which then takes its own size back.
        const auto offer = [&] {
            offered -= QSize(0, 1); // the window system's own idea of the size changes too
            seen.sizes.clear();
            window.windowHandle()->resize(offered);
            QTRY_VERIFY(seen.sizes.contains(offered));
        };
        for (int time = 1; time <= 3; ++time) {
            offer();
            QTRY_COMPARE(window.size(), fixed);
            QCOMPARE(window.content()->size(), content);
        }
        offer();
        QTest::qWait(100); // time for an answer it no longer gives
        QCOMPARE(window.size(), offered);
    }
};

QTEST_MAIN(SmallScreen)
#include "tst_small_screen.moc"

// The canvas: what a window records into its graphics shows, clipped to the canvas, and
// recording the same thing again from every paint does not make it paint again.

#include "toolkit/controls/canvas.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>

using namespace vitrine::toolkit;
using Op = CanvasGraphics::Op;
using OpList = QList<Op>;

// Lets a list of operations be a column of the test tables. The macro specialises a template and
// so has to stand outside any namespace.
Q_DECLARE_METATYPE(OpList)

namespace {

const QColor red(0xff, 0, 0);
const QColor blue(0, 0, 0xff);

// Turns a table's operations into the calls a window would make. FillRect takes no colour, so the
// fore colour is set before each fill.
void replay(CanvasGraphics& graphics, const OpList& ops) {
    for (const Op& op : ops) {
        const QRect r = op.rect;
        if (op.kind == Op::Kind::Clear) {
            graphics.ClearRect(r.x(), r.y(), r.width(), r.height());
        } else {
            graphics.setForeColor(op.colour);
            graphics.FillRect(r.x(), r.y(), r.width(), r.height());
        }
    }
}

Op fill(const QColor& colour, QRect rect) {
    return {Op::Kind::Fill, rect, colour};
}
// The colour stays invalid, as replay() does not look at it for a clear.
Op clear(QRect rect) {
    return {Op::Kind::Clear, rect, QColor()};
}

// What a swatch's window draws into it on each of its paints: cleared and filled with the
// window's size, not the canvas's.
void drawSwatch(Canvas& canvas, const QColor& colour, QSize windowSize) {
    CanvasGraphics& graphics = canvas.Graphics();
    graphics.ClearRect(0, 0, windowSize.width(), windowSize.height());
    graphics.setForeColor(colour);
    graphics.FillRect(0, 0, windowSize.width(), windowSize.height());
}

// Delivers what is posted: the canvas's deferred comparison, then any repaint it asked for.
void settle() {
    // Several rounds, since handling one event can post the next. Only Qt's queue of posted events
    // is emptied: this does not wait for timers or for the window system.
    for (int round = 0; round < 4; ++round)
        QCoreApplication::sendPostedEvents();
}

// Counts how often the canvas is painted and leaves the painting itself to Canvas, so it can stand
// in for one wherever repaints matter.
class CountingCanvas : public Canvas {
public:
    using Canvas::Canvas;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override {
        ++paints;
        Canvas::paintEvent(event);
    }
};

// A window that draws its swatch from its own paint handler, as the main window does.
class SwatchWindow : public QWidget {
public:
    SwatchWindow() {
        resize(300, 200);
        // The swatch is smaller than the 300 by 200 window, so the window-sized drawing always
        // reaches past its edges.
        swatch.setGeometry(20, 30, 255, 22);
    }
    QColor colour = red;
    // A child of the window and also its member: it is destroyed before the QWidget base, and so
    // has left the parent's list of children before the parent would delete them.
    CountingCanvas swatch{this};
    int paints = 0;

protected:
    // Records into the swatch on each paint of the window. If recording the same drawing asked for
    // a repaint that came back here, the two would keep each other painting.
    void paintEvent(QPaintEvent*) override {
        ++paints;
        drawSwatch(swatch, colour, size());
    }
};

bool allPixelsAre(const QImage& image, QRect area, const QColor& colour) {
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence the <=.
    // A point outside the image gives an invalid colour and so makes the answer false.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) != colour)
                return false;
    return true;
}

} // namespace

class TestCanvas : public QObject {
    Q_OBJECT

private slots:
    void windowSizedFillCoversTheWholeCanvas_data();
    void windowSizedFillCoversTheWholeCanvas();
    void eachPixelShowsTheLastOperationOverIt_data();
    void eachPixelShowsTheLastOperationOverIt();
    void repeatedRecordingKeepsTheListShort_data();
    void repeatedRecordingKeepsTheListShort();
    void onlyAChangedListRepaints_data();
    void onlyAChangedListRepaints();
    void windowDrawingFromItsPaintSettles();
};

void TestCanvas::windowSizedFillCoversTheWholeCanvas_data() {
    QTest::addColumn<QSize>("canvasSize");
    QTest::addColumn<QColor>("colour");

    // Each canvas is far smaller than the 1040 by 740 drawing, so the fill has to be cut to the
    // canvas and still reach its last row and column.
    QTest::newRow("popup swatch, red") << QSize(255, 22) << red;
    QTest::newRow("radio swatch, green") << QSize(258, 22) << QColor(0, 0xff, 0);
    QTest::newRow("check box swatch, magenta") << QSize(31, 70) << QColor(0xff, 0, 0xff);
    QTest::newRow("check box swatch, black") << QSize(31, 70) << QColor(0, 0, 0);
}

void TestCanvas::windowSizedFillCoversTheWholeCanvas() {
    QFETCH(QSize, canvasSize);
    QFETCH(QColor, colour);

    Canvas canvas;
    canvas.resize(canvasSize);
    drawSwatch(canvas, colour, QSize(1040, 740));

    // grab() renders the canvas without its being shown. The size check counts image pixels, so it
    // expects a device pixel ratio of 1.
    const QImage image = canvas.grab().toImage();
    QCOMPARE(image.size(), canvasSize);
    QVERIFY(allPixelsAre(image, image.rect(), colour));
}

void TestCanvas::eachPixelShowsTheLastOperationOverIt_data() {
    QTest::addColumn<OpList>("ops");
    QTest::addColumn<QRect>("redArea"); // the rest shows the background

    // Larger than the 40 by 30 canvas these rows are drawn on.
    const QRect window(0, 0, 1040, 740);
    QTest::newRow("partial fill") << OpList{fill(red, {5, 5, 10, 10})} << QRect(5, 5, 10, 10);
    // The fill spans -10 to 9 in both directions, and the part on the canvas, 0 to 9, is 10 by 10.
    QTest::newRow("fill reaching outside")
        << OpList{fill(red, {-10, -10, 20, 20})} << QRect(0, 0, 10, 10);
    QTest::newRow("clear over fill")
        << OpList{fill(red, window), clear({0, 0, 20, 30})} << QRect(20, 0, 20, 30);
    QTest::newRow("fill over clear")
        << OpList{clear(window), fill(red, {10, 10, 5, 5})} << QRect(10, 10, 5, 5);
    QTest::newRow("fill hides an earlier one")
        << OpList{fill(blue, {0, 0, 20, 30}), fill(red, {0, 0, 20, 30})} << QRect(0, 0, 20, 30);
    // Red covers x from 10 on and the last clear empties 0 to 9, so none of the blue first drawn
    // from 0 to 19 may be left.
    QTest::newRow("clear removes part of an earlier fill")
        << OpList{fill(blue, {0, 0, 20, 30}), fill(red, {10, 0, 30, 30}), clear({0, 0, 10, 30})}
        << QRect(10, 0, 30, 30);
    QTest::newRow("empty rectangle draws nothing")
        << OpList{fill(red, {5, 5, 10, 10}), fill(blue, {0, 0, 0, 30})} << QRect(5, 5, 10, 10);
}

void TestCanvas::eachPixelShowsTheLastOperationOverIt() {
    QFETCH(OpList, ops);
    QFETCH(QRect, redArea);

    Canvas canvas;
    canvas.resize(40, 30);
    // The background is read from the canvas while nothing is recorded, so the test does not
    // depend on the palette. If it were red, the comparison below could tell nothing, hence the
    // check.
    const QColor background = canvas.grab().toImage().pixelColor(0, 0);
    QVERIFY(background != red);
    replay(canvas.Graphics(), ops);

    const QImage image = canvas.grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor expected = redArea.contains(x, y) ? red : background;
            // Stops at the first wrong pixel and names it, with both colours.
            if (image.pixelColor(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1, %2 is %3, expected %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(image.pixelColor(x, y).name(), expected.name())));
        }
    }
}

void TestCanvas::repeatedRecordingKeepsTheListShort_data() {
    QTest::addColumn<OpList>("ops");
    QTest::addColumn<int>("length");

    const QRect window(0, 0, 1040, 740);
    // The fill covers the same rectangle as the clear before it, so only the fill needs to stay.
    QTest::newRow("swatch drawing") << OpList{clear(window), fill(red, window)} << 1;
    QTest::newRow("same small fill") << OpList{fill(red, {5, 5, 10, 10})} << 1;
    // Neither rectangle covers the other, so both operations must be kept however often they are
    // repeated.
    QTest::newRow("two small fills side by side")
        << OpList{fill(red, {0, 0, 10, 10}), fill(blue, {10, 0, 10, 10})} << 2;
}

void TestCanvas::repeatedRecordingKeepsTheListShort() {
    QFETCH(OpList, ops);
    QFETCH(int, length);

    Canvas canvas;
    canvas.resize(40, 30);
    // Stands for 1000 paints. A list that only grew would hold 2000 operations for the first row
    // instead of 1.
    for (int paint = 0; paint < 1000; ++paint)
        replay(canvas.Graphics(), ops);
    QCOMPARE(int(canvas.Graphics().ops().size()), length);
}

void TestCanvas::onlyAChangedListRepaints_data() {
    QTest::addColumn<QColor>("secondColour");
    QTest::addColumn<QRect>("secondRect");
    QTest::addColumn<bool>("repaints");

    const QRect window(0, 0, 1040, 740);
    QTest::newRow("same drawing again") << red << window << false;
    QTest::newRow("other colour") << blue << window << true;
    // The clear that comes first in the second recording removes the old fill outside the 10 by 10
    // square, so the picture does change.
    QTest::newRow("other rectangle") << red << QRect(0, 0, 10, 10) << true;
}

void TestCanvas::onlyAChangedListRepaints() {
    QFETCH(QColor, secondColour);
    QFETCH(QRect, secondRect);
    QFETCH(bool, repaints);

    CountingCanvas canvas;
    canvas.resize(255, 22);
    canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    replay(canvas.Graphics(), {clear({0, 0, 1040, 740}), fill(red, {0, 0, 1040, 740})});
    // The first recording has to be painted and its events delivered before the count is taken, or
    // its late repaint would be charged to the second recording.
    QTRY_VERIFY(canvas.paints > 0);
    settle();
    const int paintsBefore = canvas.paints;

    replay(canvas.Graphics(), {clear({0, 0, 1040, 740}), fill(secondColour, secondRect)});
    settle();
    // Compared as yes or no, because the number of paints a change takes is not fixed.
    QCOMPARE(canvas.paints > paintsBefore, repaints);
}

void TestCanvas::windowDrawingFromItsPaintSettles() {
    SwatchWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(window.swatch.paints > 0);
    settle();
    // Nothing is changed between these counts and the next settle(), so any further paint can only
    // come from the window and the swatch setting each other off.
    const int windowPaints = window.paints;
    const int swatchPaints = window.swatch.paints;
    settle();
    QCOMPARE(window.paints, windowPaints);
    QCOMPARE(window.swatch.paints, swatchPaints);

    // A change of colour goes through the window's repaint, as the swatch handlers do it.
    // What reached the screen, not a fresh rendering (grab() would run the window's paint).
    const auto onScreen = [&] { return window.screen()->grabWindow(window.winId()).toImage(); };
    // The swatch's geometry is relative to the window, as is the grabbed picture, so it can be
    // used as the area to look at.
    QVERIFY(allPixelsAre(onScreen(), window.swatch.geometry(), red));
    window.colour = blue;
    window.update();
    // Tried repeatedly, since the window's paint, the swatch's comparison and the swatch's own
    // repaint each need a turn of the event loop.
    QTRY_VERIFY(allPixelsAre(onScreen(), window.swatch.geometry(), blue));
}

QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"

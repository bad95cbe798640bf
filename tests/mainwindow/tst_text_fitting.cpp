// The pieces that keep the main window's texts readable: line ends made into line breaks, boxes
// grown to their text, and text areas that show whole lines only.

#include "testsupport.h"
#include "toolkit/core/fontscale.h"
#include "toolkit/core/text.h"
#include "toolkit/core/textarea.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace vitrine;

namespace {

// Long enough, with blanks to break at, to overflow the narrow boxes below: it is wider than one
// line and folds over several once wrapped.
const QString longSentence = QStringLiteral(
    "Normalement je donne une indication du déroulement d'une longue opération (savoir quel % "
    "de cette opération a été réalisé).");

} // namespace

// Each slot ending in _data fills the rows for the slot of the same name, which then runs once per
// row. The sizing tests share one pattern: build a control, pass it with a starting size to a
// toolkit function, and check the size returned, or the control after resizing it to that.
class TextFitting : public QObject {
    Q_OBJECT

private slots:
    void lineEndsBecomeLineBreaks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("carriage return") << "un\rdeux"
                                         << "un\ndeux";
        // The pair counts as one line end. Replacing each character by itself would give
        // "un\n\ndeux", an empty line too many.
        QTest::newRow("carriage return and line feed, one break") << "un\r\ndeux"
                                                                  << "un\ndeux";
        QTest::newRow("empty line between paragraphs") << "un\r \rdeux"
                                                       << "un\n \ndeux";
        // Only a return followed by a line feed merges; two returns stay two breaks, so empty
        // lines survive.
        QTest::newRow("two returns in a row") << "un\r\rdeux"
                                              << "un\n\ndeux";
        QTest::newRow("line feed kept") << "un\ndeux"
                                        << "un\ndeux";
        QTest::newRow("return at the end") << "un\r"
                                           << "un\n";
        QTest::newRow("no line end") << "un deux"
                                     << "un deux";
    }
    void lineEndsBecomeLineBreaks() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(toolkit::withLineBreaks(text), shown);
    }

    void wrappedLabelGrowsDownToItsLastLine() {
        QLabel label(longSentence);
        label.setWordWrap(true);
        const QSize size = toolkit::sizeShowingAllText(&label, QSize(200, 16));
        QCOMPARE(size.width(), 200);
        // Measures the same text folded at the same width. The height of 1000 is only room to lay
        // the lines out in; the rectangle returned is as high as the lines themselves.
        const QRect lines = label.fontMetrics().boundingRect(QRect(0, 0, 200, 1000),
                                                             Qt::TextWordWrap, longSentence);
        // Makes sure the sentence really folds onto several lines in the font in use; otherwise
        // the next check would say little about growing.
        QVERIFY(lines.height() >= 3 * label.fontMetrics().lineSpacing());
        QVERIFY(size.height() >= lines.height());
    }

    void oneLineLabelGrowsToTheRight() {
        QLabel label(longSentence);
        // Word wrap is off here, so width is the side that grows and the height of 20 must come
        // back untouched.
        const QSize size = toolkit::sizeShowingAllText(&label, QSize(100, 20));
        QVERIFY(size.width() >= label.fontMetrics().horizontalAdvance(longSentence));
        QCOMPARE(size.height(), 20);
    }

    void oneLineLabelTooLongWrapsOntoMoreLines() {
        QLabel label(longSentence);
        // Unlike sizeShowingAllText above, fitLabel may change the label itself: it switches word
        // wrap on and keeps the width it was given, growing downwards instead.
        const QSize size = toolkit::fitLabel(&label, QSize(300, 16));
        QVERIFY(label.wordWrap());
        QCOMPARE(size.width(), 300);
        QVERIFY(size.height() >= 2 * label.fontMetrics().lineSpacing());
    }

    void oneLineLabelThatFitsStaysOnOneLine() {
        QLabel label(QStringLiteral("Moi aussi"));
        QCOMPARE(toolkit::fitLabel(&label, QSize(300, 20)), QSize(300, 20));
        QVERIFY(!label.wordWrap());
    }

    // The controls are made here but used later, when the rows run, so they belong to m_owner,
    // which outlives both slots and deletes them. The casts give each value the column's exact
    // type, QWidget*, which QtTest demands.
    void boxLargeEnoughKeepsItsSize_data() {
        QTest::addColumn<QWidget*>("control");
        QTest::addColumn<QSize>("designed");
        QWidget* owner = &m_owner;
        QTest::newRow("label") << static_cast<QWidget*>(new QLabel(QStringLiteral("Oui"), owner))
                               << QSize(100, 20);
        QTest::newRow("push button")
            << static_cast<QWidget*>(new QPushButton(QStringLiteral("Moi aussi"), owner))
            << QSize(174, 20);
        QTest::newRow("check box")
            << static_cast<QWidget*>(new QCheckBox(QStringLiteral("Case"), owner))
            << QSize(258, 20);
        QTest::newRow("a control without text, however small") << new QWidget(owner) << QSize(3, 3);
    }
    void boxLargeEnoughKeepsItsSize() {
        QFETCH(QWidget*, control);
        QFETCH(QSize, designed);
        // An exact match: a box with room to spare must not be shrunk to its text either.
        QCOMPARE(toolkit::sizeShowingAllText(control, designed), designed);
    }

    void buttonTooLowGrowsUntilItsCaptionFits() {
        QPushButton button(QStringLiteral("Je suis le plus banal des boutons"));
        const QSize size = toolkit::sizeShowingAllText(&button, QSize(60, 8));
        // The room for the caption is read from the button, so it has to take the new size first.
        button.resize(size);
        const QSize caption = button.fontMetrics().size(Qt::TextShowMnemonic, button.text());
        QVERIFY(testing::captionRoom(button).width() >= caption.width());
        QVERIFY(testing::captionRoom(button).height() >= caption.height());
    }

    void popupMenuGrowsToItsWidestRow() {
        QComboBox popup;
        // The first row added becomes the current one, so the short "court" is on show and the
        // width has to come from the longer row that is not selected.
        popup.addItems({QStringLiteral("court"), longSentence});
        const QSize size = toolkit::sizeShowingAllText(&popup, QSize(80, 20));
        QVERIFY(size.width() > popup.fontMetrics().horizontalAdvance(longSentence));
    }

    void textAreaTooLowGrowsToShowItsFirstLine() {
        toolkit::TextArea area;
        area.setPlainText(longSentence);
        const QSize size = toolkit::sizeShowingAllText(&area, QSize(200, 8));
        area.resize(size);
        // The text starts below the document's margin, so one whole line needs that margin and the
        // line's height.
        QVERIFY(area.viewport()->height() >=
                area.document()->documentMargin() + area.fontMetrics().height());
    }

    // A text area that cannot scroll ends its view at a line's foot, so no line shows only the
    // tops of its letters.
    void textAreaWithoutScrollBarShowsWholeLinesOnly_data() {
        QTest::addColumn<int>("height");
        QTest::newRow("folded, as the table has it") << 23;
        QTest::newRow("folded again by the triangle") << 22;
        QTest::newRow("three lines and a bit") << 60;
    }
    void textAreaWithoutScrollBarShowsWholeLinesOnly() {
        QFETCH(int, height);
        toolkit::TextArea area;
        area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Two paragraphs give more lines than any of the heights can show, so the foot of the view
        // always falls within the text.
        area.setPlainText(longSentence + QLatin1Char('\n') + longSentence);
        // At the height the window gives it at this font.
        area.resize(150, toolkit::scaled(QSize(150, height), toolkit::layoutScale()).height());
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        const qreal margin = area.document()->documentMargin();
        const qreal line = QFontMetricsF(area.font()).height();
        const qreal view = area.viewport()->height();
        const qreal lines = (view - margin) / line;
        QVERIFY2(lines >= 1 && lines - std::floor(lines) < 0.1,
                 qPrintable(QStringLiteral("%1 lines in view").arg(lines)));
        // Below the view, down to the frame, the area is painted like the text's background.
        const QImage image = area.grab().toImage();
        // QRect's bottom() is the last row inside the rectangle, hence the + 1. A viewport at y 1
        // and 49 high has its bottom at 49, so the strip starts at row 50; if the view reaches the
        // frame, the loop checks nothing.
        const int below = area.viewport()->geometry().bottom() + 1;
        const QRgb base = area.palette().color(QPalette::Base).rgb();
        for (int y = below; y < area.height() - area.frameWidth(); ++y)
            QCOMPARE(image.pixel(area.width() / 2, y), base);
    }

    void textAreaThatScrollsUsesItsWholeHeight() {
        toolkit::TextArea area;
        area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        area.setPlainText(longSentence);
        area.resize(150, 60);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        // With a scroll bar a cut line can be brought into view, so the height is not trimmed to
        // whole lines: only the frame, above and below, is taken off.
        QCOMPARE(area.viewport()->height(), area.height() - 2 * area.frameWidth());
    }

private:
    QWidget m_owner; // parent of the data rows' controls
};

// Creates the QApplication before the test object, an order m_owner depends on, as no widget can
// be built without one.
QTEST_MAIN(TextFitting)
#include "tst_text_fitting.moc"

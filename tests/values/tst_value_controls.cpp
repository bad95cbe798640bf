// The slider with its bar and field, the disclosure triangle with its text area, and the
// up/down counter, operated as the user does.

#include "common/Localization.h"
#include "testsupport.h"
#include "toolkit/controls/disclosuretriangle.h"
#include "toolkit/controls/updownarrows.h"
#include "windows/main/WinMain.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTextEdit>

using namespace vitrine;

namespace {

// Where the slider draws its thumb.
QRect thumbRect(const QSlider* slider) {
    // initFrom copies only what any widget has, such as rectangle, state and direction. The
    // slider's own values are added by hand, because QSlider's function that fills them in is
    // protected; one left out could put the computed thumb elsewhere than the drawn one.
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.singleStep = slider->singleStep();
    option.pageStep = slider->pageStep();
    option.tickPosition = slider->tickPosition();
    option.tickInterval = slider->tickInterval();
    // For a horizontal slider, inversion and right-to-left layout each swap the ends, and together
    // they cancel out. Plain left-to-right gives false != false, so false: the minimum is on the
    // left.
    option.upsideDown = slider->invertedAppearance() != (option.direction == Qt::RightToLeft);
    if (slider->orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    // The rectangle is in the slider's coordinates, ready to be used for mouse events on it.
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle,
                                           slider);
}

} // namespace

// All tests share one window and there is no cleanup between them, so each sets the slider or
// counter it starts from. The triangle's test expects the area folded and leaves it folded.
class TestValueControls : public QObject {
    Q_OBJECT

    WinMain* m_window = nullptr;
    QSlider* m_slider = nullptr;
    QProgressBar* m_bar = nullptr;
    QLineEdit* m_field = nullptr;
    toolkit::DisclosureTriangle* m_triangle = nullptr;
    QTextEdit* m_area = nullptr;
    toolkit::UpDownArrows* m_arrows = nullptr;
    QLabel* m_counterText = nullptr;

private slots:
    void initTestCase() {
        testing::startProgram();
        m_window = WinMain::existing();
        QVERIFY(m_window);
        m_slider = m_window->findChild<QSlider*>("Slider1");
        m_bar = m_window->findChild<QProgressBar*>("ProgressBar1");
        m_field = m_window->findChild<QLineEdit*>("TextFieldProg");
        m_counterText = m_window->findChild<QLabel*>("StaticTextUpDown");
        m_triangle = m_window->findChild<toolkit::DisclosureTriangle*>("DisclosureTriangle1");
        m_area = m_window->findChild<QTextEdit*>("TextAreaDisclTriang");
        m_arrows = m_window->findChild<toolkit::UpDownArrows*>("UpDownArrows1");
        // findChild gives null for an unknown name; failing here keeps the tests from running with
        // a null pointer.
        QVERIFY(m_slider && m_bar && m_field && m_triangle && m_area && m_arrows && m_counterText);
    }

    // First: it needs the window as it opened.
    void openWindowShowsThirtyPercentCounterZeroAndAFoldedArea() {
        QCOMPARE(m_slider->value(), 30);
        QCOMPARE(m_bar->value(), 30);
        QCOMPARE(m_field->text(), QStringLiteral("30%"));
        // The label's text ends in a blank of its own, so the number is appended directly.
        QCOMPARE(m_counterText->text(), Localization::StTxt_UpDown() + "0");
        QVERIFY(!m_triangle->Value());
        // The area is 23 high only as built. Folding it again gives 22, as the triangle's test
        // checks, so this cannot run after that one.
        QCOMPARE(m_area->height(), 23);
    }

    void sliderDrivesBarAndField_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("field");
        QTest::newRow("empty") << 0 << "0%";
        QTest::newRow("one digit") << 7 << "7%";
        QTest::newRow("as opened") << 30 << "30%";
        QTest::newRow("full") << 100 << "100%";
    }

    void sliderDrivesBarAndField() {
        QFETCH(int, value);
        QFETCH(QString, field);
        m_slider->setValue(value == 50 ? 60 : 50); // from elsewhere, so it changes
        // Shows that the field holds another text before the move, so the match below has to come
        // from it. QSlider emits no change for a value it already has.
        QVERIFY(m_field->text() != field);
        m_slider->setValue(value);
        QCOMPARE(m_bar->value(), value);
        QCOMPARE(m_field->text(), field);
    }

    void sliderKeysDriveBarAndField() {
        m_slider->setValue(30);
        QTest::keyClick(m_slider, Qt::Key_Right);
        // An arrow key moves by the single step of 1, from 30 to 31.
        QCOMPARE(m_bar->value(), 31);
        QCOMPARE(m_field->text(), QStringLiteral("31%"));
        QTest::keyClick(m_slider, Qt::Key_PageUp);
        // Page Up adds the page step of 20, from 31 to 51.
        QCOMPARE(m_bar->value(), 51);
        QCOMPARE(m_field->text(), QStringLiteral("51%"));
    }

    void draggingTheThumbUpdatesBarAndFieldBeforeRelease() {
        QSlider* slider = m_slider;
        slider->setValue(10);
        QPoint at = thumbRect(slider).center();
        // A press outside the slider would not reach the thumb.
        QVERIFY(slider->rect().contains(at));
        QTest::mousePress(slider, Qt::LeftButton, {}, at);
        // Confirms that the press caught the thumb and not the groove, which would page the slider
        // instead of dragging it.
        QVERIFY(slider->isSliderDown());

        int last = 10;
        for (int step = 0; step < 4; ++step) {
            // Four steps of 30 pixels drag the thumb 120 pixels in all, enough for the value to
            // rise at each one.
            at += QPoint(30, 0);
            QTest::mouseMove(slider, at);
            QTRY_VERIFY(slider->value() > last);
            last = slider->value();
            // Still held down, so the bar and field compared next were updated during the drag and
            // not by the release.
            QVERIFY(slider->isSliderDown());
            QCOMPARE(m_bar->value(), last);
            QCOMPARE(m_field->text(), QString::number(last) + '%');
        }
        QTest::mouseRelease(slider, Qt::LeftButton, {}, at);
        QCOMPARE(m_bar->value(), slider->value());
        // Stopping short of 100 shows that the drag did not run into the end of the range.
        QVERIFY(slider->value() > 10 && slider->value() < 100);
    }

    void textTypedIntoTheFieldMovesNothing() {
        m_slider->setValue(40);
        QLineEdit* field = m_field;
        // With the old text selected, the typed digits replace "40%" instead of being added to it.
        field->selectAll();
        QTest::keyClicks(field, "85");
        QTest::keyClick(field, Qt::Key_Return);
        // The field keeps the text as typed, with no percent sign added after Return.
        QCOMPARE(field->text(), QStringLiteral("85"));
        QCOMPARE(m_slider->value(), 40);
        QCOMPARE(m_bar->value(), 40);

        // The next move of the slider writes over it.
        m_slider->setValue(41);
        QCOMPARE(field->text(), QStringLiteral("41%"));
    }

    void triangleUnfoldsTo130AndFoldsTo22() {
        QTextEdit* area = m_area;
        // Taken before the first click, to compare position and width once the area has been
        // unfolded and folded.
        const QRect created = area->geometry();
        QTest::mouseClick(m_triangle, Qt::LeftButton);
        QVERIFY(m_triangle->Value());
        QCOMPARE(area->height(), 130);
        QTest::mouseClick(m_triangle, Qt::LeftButton);
        QVERIFY(!m_triangle->Value());
        QCOMPARE(area->height(), 22);
        // It grows and shrinks downwards only.
        QCOMPARE(area->pos(), created.topLeft());
        QCOMPARE(area->width(), created.width());
    }

    void arrowsCountInSixteenBits_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<QString>("number");
        QTest::newRow("ten ups from the start") << 0 << true << 10 << "10";
        QTest::newRow("one down from the start") << 0 << false << 1 << "-1";
        // The counter holds -32768 to 32767, so one step past the top lands on the bottom, and the
        // next row does the reverse.
        QTest::newRow("up from the top wraps") << 32767 << true << 1 << "-32768";
        QTest::newRow("down from the bottom wraps") << -32768 << false << 1 << "32767";
    }

    void arrowsCountInSixteenBits() {
        QFETCH(int, start);
        QFETCH(bool, up);
        QFETCH(int, clicks);
        QFETCH(QString, number);
        toolkit::UpDownArrows* arrows = m_arrows;
        // To the start as the arrows get there, a step at a time (each a signal, not a click,
        // for the thousands the far ends take).
        while (m_window->counter() < start)
            emit arrows->Up();
        // At most one of the two loops runs, from wherever the previous row left the counter.
        // After the first row it stands at 10 and takes ten downs to reach 0; the third row climbs
        // 32768 steps from -1; the fourth needs none, as the wrap already left it at -32768. The
        // loops end only because the counter changes during the emit.
        while (m_window->counter() > start)
            emit arrows->Down();
        QCOMPARE(int(m_window->counter()), start);
        QAbstractButton* half = up ? arrows->upButton() : arrows->downButton();
        // Only the steps under test are real clicks on the arrow's half.
        for (int i = 0; i < clicks; ++i)
            QTest::mouseClick(half, Qt::LeftButton);
        QCOMPARE(QString::number(m_window->counter()), number);
        const QString text = m_counterText->text();
        QCOMPARE(text, Localization::StTxt_UpDown() + number);
        // Spells out the word and its blank, so the label is also checked against a text that does
        // not come from Localization.
        QVERIFY2(text.endsWith(QStringLiteral("UpDown ") + number), qPrintable(text));
    }
};

QTEST_MAIN(TestValueControls)
#include "tst_value_controls.moc"

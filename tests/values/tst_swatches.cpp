// The swatches beside the popup menu, the radio buttons and the check boxes, read from the
// pixels the window paints into them after each way of operating the controls.

#include "common/Localization.h"
#include "swatch.h"
#include "testsupport.h"
#include "windows/main/WinMain.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionButton>

using namespace vitrine;
using testing::clickPopupRow;
using testing::uniformColour;

namespace {

const QColor black = QColor(QRgb(0x000000));
const QColor red = QColor(QRgb(0xFF0000));
const QColor green = QColor(QRgb(0x00FF00));
const QColor blue = QColor(QRgb(0x0000FF));

// Clicks the button's round or square mark, which answers whatever the caption's length.
void clickIndicator(QAbstractButton* button, QStyle::SubElement indicator) {
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect mark = button->style()->subElementRect(indicator, &option, button);
    QTest::mouseClick(button, Qt::LeftButton, {}, mark.center());
}

const QColor pure[] = {red, green, blue};

} // namespace

class TestSwatches : public QObject {
    Q_OBJECT

    WinMain* m_window = nullptr;

private slots:
    void initTestCase() {
        testing::startProgram();
        m_window = WinMain::existing();
        QVERIFY(m_window);
    }

    // First: it needs the window as it opened.
    void swatchesStartRedRedBlack() {
        QTRY_COMPARE(uniformColour(m_window->CanvasPopupMenu), red);
        QTRY_COMPARE(uniformColour(m_window->CanvasRadioButt), red);
        QTRY_COMPARE(uniformColour(m_window->CanvasCheckBox), black);
    }

    void cleanup() {
        m_window->PopupMenu1->setCurrentIndex(0);
        m_window->RadioButtons[0]->setChecked(true);
        for (QCheckBox* box : m_window->CheckBoxes)
            box->setChecked(false);
    }

    void popupRowShowsItsPureColour_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("row 0 red") << 0 << red;
        QTest::newRow("row 1 green") << 1 << green;
        QTest::newRow("row 2 blue") << 2 << blue;
    }

    void popupRowShowsItsPureColour() {
        QFETCH(int, row);
        QFETCH(QColor, expected);
        // From another row first, so that the colour has to change.
        const int before = (row + 1) % 3;
        clickPopupRow(m_window->PopupMenu1, before);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE(uniformColour(m_window->CanvasPopupMenu), pure[before]);

        clickPopupRow(m_window->PopupMenu1, row);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(m_window->PopupMenu1->currentIndex(), row);
        QTRY_COMPARE(uniformColour(m_window->CanvasPopupMenu), expected);
    }

    void radioMemberShowsItsPureColour_data() {
        QTest::addColumn<int>("member");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("member 0 red") << 0 << red;
        QTest::newRow("member 1 green") << 1 << green;
        QTest::newRow("member 2 blue") << 2 << blue;
    }

    void radioMemberShowsItsPureColour() {
        QFETCH(int, member);
        QFETCH(QColor, expected);
        const int before = (member + 1) % 3;
        clickIndicator(m_window->RadioButtons[size_t(before)], QStyle::SE_RadioButtonIndicator);
        QTRY_COMPARE(uniformColour(m_window->CanvasRadioButt), pure[before]);

        clickIndicator(m_window->RadioButtons[size_t(member)], QStyle::SE_RadioButtonIndicator);
        QVERIFY(m_window->RadioButtons[size_t(member)]->isChecked());
        QTRY_COMPARE(uniformColour(m_window->CanvasRadioButt), expected);
        // Choosing the member already chosen changes nothing.
        clickIndicator(m_window->RadioButtons[size_t(member)], QStyle::SE_RadioButtonIndicator);
        QTRY_COMPARE(uniformColour(m_window->CanvasRadioButt), expected);
    }

    void checkBoxesMixTheirComponents_data() {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("none: each on and off again") << QList<int>{0, 1, 2, 0, 1, 2} << black;
        QTest::newRow("0 red") << QList<int>{0} << red;
        QTest::newRow("1 green") << QList<int>{1} << green;
        QTest::newRow("2 blue") << QList<int>{2} << blue;
        QTest::newRow("0 1 yellow") << QList<int>{0, 1} << QColor(QRgb(0xFFFF00));
        QTest::newRow("0 2 magenta") << QList<int>{0, 2} << QColor(QRgb(0xFF00FF));
        QTest::newRow("1 2 cyan") << QList<int>{1, 2} << QColor(QRgb(0x00FFFF));
        QTest::newRow("0 1 2 white") << QList<int>{0, 1, 2} << QColor(QRgb(0xFFFFFF));
        QTest::newRow("0 2, then 0 off: blue") << QList<int>{0, 2, 0} << blue;
    }

    void checkBoxesMixTheirComponents() {
        QFETCH(QList<int>, clicks);
        QFETCH(QColor, expected);
        QTRY_COMPARE(uniformColour(m_window->CanvasCheckBox), black);
        for (int member : clicks)
            clickIndicator(m_window->CheckBoxes[size_t(member)], QStyle::SE_CheckBoxIndicator);
        QTRY_COMPARE(uniformColour(m_window->CanvasCheckBox), expected);
    }

    void checkBoxOperatedWithoutTheMouseUpdatesTheSwatch_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("space key") << "space";
        QTest::newRow("screen reader's toggle") << "toggle";
    }

    void checkBoxOperatedWithoutTheMouseUpdatesTheSwatch() {
        QFETCH(QString, how);
        QCheckBox* box = m_window->CheckBoxes[1];
        auto operate = [&] {
            if (how == QLatin1String("space")) {
                QTest::keyClick(box, Qt::Key_Space);
                return;
            }
            // What a screen reader offers for a check box: toggling it, which clicks nothing.
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
            QAccessibleActionInterface* actions =
                accessible ? accessible->actionInterface() : nullptr;
            QVERIFY(actions);
            const QString toggle = QAccessibleActionInterface::toggleAction();
            QVERIFY(actions->actionNames().contains(toggle));
            actions->doAction(toggle);
        };
        QTRY_COMPARE(uniformColour(m_window->CanvasCheckBox), black);
        operate();
        QTRY_VERIFY(box->isChecked());
        QTRY_COMPARE(uniformColour(m_window->CanvasCheckBox), green);
        operate();
        QTRY_VERIFY(!box->isChecked());
        QTRY_COMPARE(uniformColour(m_window->CanvasCheckBox), black);
    }

    void memberBuiltWithoutAnIndexActsAsMemberZero() {
        WinMain::CheckBox1 box(m_window->content());
        QCOMPARE(box.Index(), 0);
        QCOMPARE(box.objectName(), QStringLiteral("CheckBox1"));
        QCOMPARE(box.text(), Localization::ChBox1());
        QVERIFY(!box.isChecked());
        // Its own state counts, not that of the window's member 0, which stays unchecked.
        box.click();
        QTRY_COMPARE(uniformColour(m_window->CanvasCheckBox), red);
        box.click();
        QTRY_COMPARE(uniformColour(m_window->CanvasCheckBox), black);

        WinMain::RadioButton1 radio(m_window->GroupBox1);
        QCOMPARE(radio.Index(), 0);
        QCOMPARE(radio.objectName(), QStringLiteral("RadioButton1"));
        QCOMPARE(radio.text(), Localization::RdButt1());
        QVERIFY(radio.isChecked());
        m_window->RadioButtons[2]->click();
        QTRY_COMPARE(uniformColour(m_window->CanvasRadioButt), blue);
        radio.click();
        QTRY_COMPARE(uniformColour(m_window->CanvasRadioButt), red);
    }

    // What the platform does when the window is uncovered: the window paints, and its paint
    // draws every swatch again from the colours it keeps.
    void everyWindowPaintDrawsTheKeptColours() {
        clickPopupRow(m_window->PopupMenu1, 2);
        if (QTest::currentTestFailed())
            return;
        clickIndicator(m_window->RadioButtons[1], QStyle::SE_RadioButtonIndicator);
        clickIndicator(m_window->CheckBoxes[0], QStyle::SE_CheckBoxIndicator);
        QTRY_COMPARE(uniformColour(m_window->CanvasCheckBox), red);

        toolkit::Canvas* canvases[] = {m_window->CanvasPopupMenu, m_window->CanvasRadioButt,
                                       m_window->CanvasCheckBox};
        for (toolkit::Canvas* canvas : canvases)
            canvas->Graphics().ClearRect(0, 0, canvas->width(), canvas->height());
        QVERIFY(uniformColour(m_window->CanvasCheckBox) != red);

        m_window->grab();
        QCOMPARE(uniformColour(m_window->CanvasPopupMenu), blue);
        QCOMPARE(uniformColour(m_window->CanvasRadioButt), green);
        QCOMPARE(uniformColour(m_window->CanvasCheckBox), red);
    }
};

QTEST_MAIN(TestSwatches)
#include "tst_swatches.moc"

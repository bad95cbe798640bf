// The swatches beside the popup menu, the radio buttons and the check boxes, read from the
// pixels the window paints into them after each way of operating the controls.

#include "common/Localization.h"
#include "swatch.h"
#include "testsupport.h"
#include "toolkit/core/readerevents.h"
#include "windows/main/WinMain.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QStyle>
#include <QStyleOptionButton>

using namespace vitrine;
using testing::clickPopupRow;
using testing::uniformColour;

namespace {

// The QColor constructor that takes a QRgb ignores the alpha byte and makes the colour opaque, so
// 0x000000 is solid black here. uniformColour() builds its result with the same constructor, which
// lets the two be compared directly, and the invalid colour it returns for a mixed canvas equals
// none of these.
const QColor black = QColor(QRgb(0x000000));
const QColor red = QColor(QRgb(0xFF0000));
const QColor green = QColor(QRgb(0x00FF00));
const QColor blue = QColor(QRgb(0x0000FF));

// Clicks the button's round or square mark, which answers whatever the caption's length.
void clickIndicator(QAbstractButton* button, QStyle::SubElement indicator) {
    // initFrom() copies the button's rectangle, state and direction, from which the style works
    // out where the mark lies. The result is in the button's own coordinates, as mouseClick()
    // expects.
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect mark = button->style()->subElementRect(indicator, &option, button);
    QTest::mouseClick(button, Qt::LeftButton, {}, mark.center());
}

// Indexed by popup row or by radio member, so the order must stay red, green, blue. It has to come
// after the three colours, because it copies them at start-up and objects in one source file are
// initialised in order of definition.
const QColor pure[] = {red, green, blue};

} // namespace

// All tests share the one window that initTestCase() finds, and Qt Test runs the private slots in
// the order they are declared. Most tests count on cleanup() having put the controls back: popup
// row 0, radio member 0, no check box ticked, which shows as red, red and black.
class TestSwatches : public QObject {
    Q_OBJECT

    WinMain* m_window = nullptr;
    QComboBox* m_popup = nullptr;
    // The swatches beside the popup menu, the radio buttons and the check boxes.
    toolkit::Canvas* m_popupSwatch = nullptr;
    toolkit::Canvas* m_radioSwatch = nullptr;
    toolkit::Canvas* m_checkSwatch = nullptr;

private slots:
    // Runs once before the tests; if a check here fails, Qt Test runs none of them. The window
    // pointer is checked before it is searched, and the four controls afterwards, so the tests use
    // the pointers without checking them again.
    void initTestCase() {
        testing::startProgram();
        m_window = WinMain::existing();
        QVERIFY(m_window);
        m_popupSwatch = m_window->findChild<toolkit::Canvas*>("CanvasPopupMenu");
        m_radioSwatch = m_window->findChild<toolkit::Canvas*>("CanvasRadioButt");
        m_checkSwatch = m_window->findChild<toolkit::Canvas*>("CanvasCheckBox");
        m_popup = m_window->findChild<QComboBox*>("PopupMenu1");
        QVERIFY(m_popup && m_popupSwatch && m_radioSwatch && m_checkSwatch);
    }

    // First: it needs the window as it opened.
    void swatchesStartRedRedBlack() {
        // Painting may follow later than the change that caused it, so the QTRY macros process
        // events and read the pixels again until they match or time runs out.
        QTRY_COMPARE(uniformColour(m_popupSwatch), red);
        QTRY_COMPARE(uniformColour(m_radioSwatch), red);
        QTRY_COMPARE(uniformColour(m_checkSwatch), black);
    }

    // Runs after every test function and every data row, also after a failed one. The check boxes
    // matter most: the tests toggle them, so a box left ticked would turn the next test's clicks
    // the wrong way round.
    void cleanup() {
        m_popup->setCurrentIndex(0);
        m_window->control<QRadioButton>("RadioButton1", 0)->setChecked(true);
        for (int member = 0; member < 3; ++member)
            m_window->control<QCheckBox>("CheckBox1", member)->setChecked(false);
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
        // The detour row is (row + 1) % 3, so 0 goes by way of 1, 1 by way of 2, and 2 by way of
        // 0. Row 0 needs it most, since cleanup() leaves the popup there and its swatch would be
        // red without any click.
        clickPopupRow(m_popup, before);
        // A failed QVERIFY inside clickPopupRow() returns from that helper alone, so the test has
        // to ask whether it failed and stop itself.
        if (QTest::currentTestFailed())
            return;
        // Waiting for the detour's colour shows that the swatch really left the expected one, so
        // the final comparison can't pass on old pixels.
        QTRY_COMPARE(uniformColour(m_popupSwatch), pure[before]);

        clickPopupRow(m_popup, row);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(m_popup->currentIndex(), row);
        QTRY_COMPARE(uniformColour(m_popupSwatch), expected);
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
        // For member 2 the detour is member 0, which cleanup() has already checked: that click
        // changes nothing and the swatch is red as required. For members 0 and 1 the detour does
        // move the choice.
        clickIndicator(m_window->control<QRadioButton>("RadioButton1", before),
                       QStyle::SE_RadioButtonIndicator);
        QTRY_COMPARE(uniformColour(m_radioSwatch), pure[before]);

        clickIndicator(m_window->control<QRadioButton>("RadioButton1", member),
                       QStyle::SE_RadioButtonIndicator);
        QVERIFY(m_window->control<QRadioButton>("RadioButton1", member)->isChecked());
        QTRY_COMPARE(uniformColour(m_radioSwatch), expected);
        // Choosing the member already chosen changes nothing.
        clickIndicator(m_window->control<QRadioButton>("RadioButton1", member),
                       QStyle::SE_RadioButtonIndicator);
        QTRY_COMPARE(uniformColour(m_radioSwatch), expected);
    }

    // Each number is one click on that member, in order, and a click toggles, so a member listed
    // twice ends up off. Box 0 gives the red component, 1 the green and 2 the blue, each full or
    // absent: {0, 1} gives FF0000 plus 00FF00, which is FFFF00, and {0, 2, 0} goes red, magenta,
    // blue.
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
        // The clicks toggle, so the expected colour holds only if all three boxes start off.
        QTRY_COMPARE(uniformColour(m_checkSwatch), black);
        for (int member : clicks)
            clickIndicator(m_window->control<QCheckBox>("CheckBox1", member),
                           QStyle::SE_CheckBoxIndicator);
        QTRY_COMPARE(uniformColour(m_checkSwatch), expected);
    }

    void checkBoxOperatedWithoutTheMouseUpdatesTheSwatch_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("space key") << "space";
        QTest::newRow("screen reader's toggle") << "toggle";
    }

    void checkBoxOperatedWithoutTheMouseUpdatesTheSwatch() {
        QFETCH(QString, how);
        QCheckBox* box = m_window->control<QCheckBox>("CheckBox1", 1);
        // Toggles the box once in the way the data row names. The test calls it twice, once to
        // tick and once to untick.
        auto operate = [&] {
            if (how == QLatin1String("space")) {
                QTest::keyClick(box, Qt::Key_Space);
                return;
            }
            // What a screen reader offers for a check box: toggling it, which clicks nothing.
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
            // Either interface may be missing; a null then ends in the QVERIFY below instead of
            // being dereferenced.
            QAccessibleActionInterface* actions =
                accessible ? accessible->actionInterface() : nullptr;
            QVERIFY(actions);
            // doAction() reports nothing back, so the action is first looked up among the names
            // the box offers.
            const QString toggle = QAccessibleActionInterface::toggleAction();
            QVERIFY(actions->actionNames().contains(toggle));
            actions->doAction(toggle);
        };
        QTRY_COMPARE(uniformColour(m_checkSwatch), black);
        operate();
        QTRY_VERIFY(box->isChecked());
        // Member 1 carries the green component, so ticking it alone turns black into pure green.
        QTRY_COMPARE(uniformColour(m_checkSwatch), green);
        operate();
        QTRY_VERIFY(!box->isChecked());
        QTRY_COMPARE(uniformColour(m_checkSwatch), black);
    }

    void membersKnowTheirIndexAndMemberZeroActsAsMemberZero() {
        for (int member = 0; member < 3; ++member) {
            QCOMPARE(m_window->control<WinMain::CheckBox1>("CheckBox1", member)->Index(), member);
            QCOMPARE(m_window->control<WinMain::RadioButton1>("RadioButton1", member)->Index(),
                     member);
        }

        // Member 0 bears the plain object name with no index added, and clicking it must move the
        // red component.
        auto* box = m_window->control<WinMain::CheckBox1>("CheckBox1", 0);
        QCOMPARE(box->objectName(), QStringLiteral("CheckBox1"));
        QCOMPARE(box->text(), Localization::ChBox1());
        QVERIFY(!box->isChecked());
        box->click();
        QTRY_COMPARE(uniformColour(m_checkSwatch), red);
        box->click();
        QTRY_COMPARE(uniformColour(m_checkSwatch), black);

        auto* radio = m_window->control<WinMain::RadioButton1>("RadioButton1", 0);
        QCOMPARE(radio->objectName(), QStringLiteral("RadioButton1"));
        QCOMPARE(radio->text(), Localization::RdButt1());
        QVERIFY(radio->isChecked());
        // Member 0 is already checked, so clicking it now would change nothing. Choosing member 2
        // first turns the swatch blue and gives the click on member 0 a visible effect.
        m_window->control<QRadioButton>("RadioButton1", 2)->click();
        QTRY_COMPARE(uniformColour(m_radioSwatch), blue);
        radio->click();
        QTRY_COMPARE(uniformColour(m_radioSwatch), red);
    }

    // What the platform does when the window is uncovered: the window paints, and its paint
    // draws every swatch again from the colours it keeps.
    void everyWindowPaintDrawsTheKeptColours() {
        // The three choices give blue, green and red, each different from that swatch's opening
        // colour, so a repaint with the opening colours would not pass.
        clickPopupRow(m_popup, 2);
        if (QTest::currentTestFailed())
            return;
        clickIndicator(m_window->control<QRadioButton>("RadioButton1", 1),
                       QStyle::SE_RadioButtonIndicator);
        clickIndicator(m_window->control<QCheckBox>("CheckBox1", 0), QStyle::SE_CheckBoxIndicator);
        QTRY_COMPARE(uniformColour(m_checkSwatch), red);

        toolkit::Canvas* canvases[] = {m_popupSwatch, m_radioSwatch, m_checkSwatch};
        // Wipes the pixels but not the choices behind them. The check after it makes sure the red
        // is gone, so that what is read later must have been drawn anew.
        for (toolkit::Canvas* canvas : canvases)
            canvas->Graphics().ClearRect(0, 0, canvas->width(), canvas->height());
        QVERIFY(uniformColour(m_checkSwatch) != red);

        // grab() renders the window before it returns, so the colours are compared at once,
        // without waiting.
        m_window->grab();
        QCOMPARE(uniformColour(m_popupSwatch), blue);
        QCOMPARE(uniformColour(m_radioSwatch), green);
        QCOMPARE(uniformColour(m_checkSwatch), red);
    }

    // Those who cannot see a swatch hear its colour, named in the program's language; a change
    // is told once, as the new name, and only for the swatch that changed.
    void swatchesAreNamedByTheirColourAndToldOfEachChange_data() {
        QTest::addColumn<QStringList>("steps"); // "control member", operated by its keyboard
        QTest::addColumn<QStringList>("names"); // popup, radio, check box swatches afterwards
        QTest::addColumn<QStringList>("told");  // "swatch: name", in order

        QTest::newRow("as opened")
            << QStringList{} << QStringList{"rouge", "rouge", "noir"} << QStringList{};
        QTest::newRow("popup row 1")
            << QStringList{"popup 1"} << QStringList{"vert", "rouge", "noir"}
            << QStringList{"CanvasPopupMenu: vert"};
        // The second step picks the member already chosen, so one announcement is expected for two
        // steps.
        QTest::newRow("radio member 2, then 2 again")
            << QStringList{"radio 2", "radio 2"} << QStringList{"rouge", "bleu", "noir"}
            << QStringList{"CanvasRadioButt: bleu"};
        QTest::newRow("check boxes 0 and 1: yellow")
            << QStringList{"check 0", "check 1"} << QStringList{"rouge", "rouge", "jaune"}
            << QStringList{"CanvasCheckBox: rouge", "CanvasCheckBox: jaune"};
        QTest::newRow("0 and 2: magenta")
            << QStringList{"check 0", "check 2"} << QStringList{"rouge", "rouge", "magenta"}
            << QStringList{"CanvasCheckBox: rouge", "CanvasCheckBox: magenta"};
        QTest::newRow("1 and 2: cyan")
            << QStringList{"check 1", "check 2"} << QStringList{"rouge", "rouge", "cyan"}
            << QStringList{"CanvasCheckBox: vert", "CanvasCheckBox: cyan"};
        // Six steps give six announcements: red, yellow and white as the boxes go on, then cyan,
        // blue and black as 0, 1 and 2 go off.
        QTest::newRow("all three: white, then none: black")
            << QStringList{"check 0", "check 1", "check 2", "check 0", "check 1", "check 2"}
            << QStringList{"rouge", "rouge", "noir"}
            << QStringList{"CanvasCheckBox: rouge", "CanvasCheckBox: jaune",
                           "CanvasCheckBox: blanc", "CanvasCheckBox: cyan",
                           "CanvasCheckBox: bleu",  "CanvasCheckBox: noir"};
    }

    void swatchesAreNamedByTheirColourAndToldOfEachChange() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, names);
        QFETCH(QStringList, told);
        // The recorder passed below captures nothing, so it can reach this list only because it is
        // static. A static also outlives the data row, hence the clear().
        static QStringList heard;
        heard.clear();
        const QAccessible::UpdateHandler previous =
            toolkit::installReaderEventRecorder([](QAccessibleEvent* event) {
                // Other widgets and other kinds of event are skipped. The name is read while the
                // event is being delivered, so each entry holds the name as it was at that change,
                // not the final one.
                auto* canvas = qobject_cast<toolkit::Canvas*>(event->object());
                if (canvas && event->type() == QAccessible::NameChanged)
                    heard << canvas->objectName() + QStringLiteral(": ") +
                                 event->accessibleInterface()->text(QAccessible::Name);
            });
        for (const QString& step : steps) {
            const QStringList parts = step.split(' ');
            const int member = parts.at(1).toInt();
            if (parts.at(0) == QLatin1String("popup")) {
                m_popup->setFocus();
                // Each press moves one row down, so the row asked for must not lie above the
                // current one. Rows passed on the way would be announced too: "popup 2" from row 0
                // would add row 1's colour to the list.
                while (m_popup->currentIndex() != member)
                    QTest::keyClick(m_popup, Qt::Key_Down);
            } else if (parts.at(0) == QLatin1String("radio")) {
                m_window->control<QRadioButton>("RadioButton1", member)->click();
            } else {
                QTest::keyClick(m_window->control<QCheckBox>("CheckBox1", member), Qt::Key_Space);
            }
        }
        // Put back before the comparisons, because a failing QCOMPARE returns at once and would
        // leave the recorder in place for later tests. Nothing is waited for here, so the
        // announcements must arrive during the steps themselves.
        toolkit::installReaderEventRecorder(previous);
        QCOMPARE(heard, told);
        QStringList now;
        for (toolkit::Canvas* swatch : {m_popupSwatch, m_radioSwatch, m_checkSwatch})
            now << QAccessible::queryAccessibleInterface(swatch)->text(QAccessible::Name);
        QCOMPARE(now, names);
        // What each shows the choice of stays said, as its description.
        const auto description = [](toolkit::Canvas* swatch) {
            return QAccessible::queryAccessibleInterface(swatch)->text(QAccessible::Description);
        };
        // The same three descriptions are expected after every data row: the popup's text ends in
        // "choix 1" whether row 0 or row 1 is chosen. Colour changes go into the name alone.
        QCOMPARE(description(m_popupSwatch), QStringLiteral("Je suis un Menu local sur choix 1"));
        QCOMPARE(description(m_radioSwatch), Localization::GrBoxRdButt());
        QCOMPARE(description(m_checkSwatch),
                 QStringLiteral("Nous sommes des cases à cocher, et au contraire des boutons "
                                "radio, on peut en sélectionner plusieurs à la fois."));
    }
};

// Supplies a main() that creates the application object before initTestCase() runs. The moc file
// is included after it because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestSwatches)
#include "tst_swatches.moc"

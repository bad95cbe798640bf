// The main window from the keyboard and for screen readers: the Tab walk, the keys of our own
// controls and their focus frame, their actions and descriptions, and F6 between the windows.

#include "app/MenuBar1.h"
#include "common/Localization.h"
#include "testsupport.h"
#include "toolkit/controls/bevelbutton.h"
#include "toolkit/controls/disclosuretriangle.h"
#include "toolkit/controls/updownarrows.h"
#include "toolkit/core/readerroles.h"
#include "toolkit/core/text.h"
#include "toolkit/listbox/listbox.h"
#include "windows/main/WinMain.h"
#include "windows/secondary/WinDrawer.h"
#include "windows/secondary/WinFloat.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <algorithm>

using namespace vitrine;
using Key = Localization::Key;

namespace {

WinMain& mainWindow() {
    return WinMain::instance();
}

// The control of the table a focused widget belongs to (the tab bar stands for its panel),
// with its index in an array.
QString controlName(QWidget* widget) {
    // Climbs from the focused widget towards the content area. The continue still runs the loop's
    // step, so a nameless inner part or the tab bar hands over to its parent: focus on a nameless
    // part inside Listbox1 comes out as "Listbox1". The tab bar's is the only internal Qt name
    // passed over; focus on another named inner part would be reported under that part's own name.
    for (; widget && widget != mainWindow().content(); widget = widget->parentWidget()) {
        if (widget->objectName().isEmpty() ||
            widget->objectName() == QLatin1String("qt_tabwidget_tabbar"))
            continue;
        // An array member carries an "Index" property, so the first radio button becomes
        // "RadioButton1#0"; a control without the property gives an invalid QVariant and keeps its
        // plain name.
        const QVariant index = widget->property("Index");
        return index.isValid()
                   ? QStringLiteral("%1#%2").arg(widget->objectName()).arg(index.toInt())
                   : widget->objectName();
    }
    // Reached when nothing has the focus, or when the climb ends at the content area or runs out
    // of parents, as from a widget of another window. Being ordinary text, it shows up in the
    // failed comparison of the walk.
    return QStringLiteral("(outside the window)");
}

// The stops of one turn of Tab: the table's order, where a group of radio buttons is one stop
// (its checked button) and the list two.
QStringList oneTurnOfTab() {
    // Derived from the shared focus order, which lists each control once, by adjusting the two
    // places where Tab stops differently.
    QStringList stops;
    for (const QString& name : testing::mainFocusOrder()) {
        // Tab enters a radio group at its checked button, and this expects number 0 to be the
        // checked one. A test that checks another button before the Tab walk would make the
        // expected list wrong.
        if (name.startsWith(QLatin1String("RadioButton1#")) &&
            name != QLatin1String("RadioButton1#0"))
            continue;
        stops << name;
        if (name == QLatin1String("Listbox1"))
            stops << name; // its headings, then its rows
    }
    return stops;
}

// A control may paint its frame through an inner part, so a frame recorded for a descendant counts
// as the control's own.
bool framedWithin(const testing::FocusFrameRecorder& style, const QWidget* control) {
    for (const auto& frame : style.framed) {
        const QWidget* widget = frame.first;
        if (widget == control || control->isAncestorOf(widget))
            return true;
    }
    return false;
}

// Builds an expected description from catalogue texts, after the same line-break conversion the
// toolkit offers. Several keys are joined by a newline, in the order given: the list's two keys
// give the first text, '\n', then the second.
QString explanation(std::initializer_list<Key> keys) {
    QStringList texts;
    for (Key key : keys)
        texts << toolkit::withLineBreaks(Localization::lookup(key));
    return texts.join(QLatin1Char('\n'));
}

// A widget without an accessible interface yields an empty string. A caller comparing the result
// must therefore make sure that its expected text is not empty, or a missing interface would pass
// as a match.
QString descriptionOf(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Description) : QString();
}

// A negative index takes the first widget of that name. With an index, the "Index" property
// decides; a missing property converts to 0, so asking for index 0 also accepts a control that is
// not in an array. Returns null when nothing matches.
QWidget* controlNamed(const QString& name, int index = -1) {
    for (QWidget* widget : mainWindow().findChildren<QWidget*>(name)) {
        if (index < 0 || widget->property("Index").toInt() == index)
            return widget;
    }
    return nullptr;
}

} // namespace

// The tests share one main window, started once in initTestCase and not rebuilt between them. What
// a test changes, such as the counter or the triangle, is still changed for the next one, so tests
// compare with a value read at their own start or put the state back. The two helpers stand above
// "private slots" because Qt Test would run them as tests if they were slots.
class KeyboardAccessTest : public QObject {
    Q_OBJECT

    void activateMain() {
        // Activation is a request to the window system and takes effect later, hence the wait:
        // focus set in an inactive window does not make its control the application's focus
        // widget. A failing QVERIFY leaves only this helper; the calling function goes on.
        mainWindow().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&mainWindow()));
    }

    // Runs after each test and data row, even a failed one, so a test may leave the drawer and the
    // floating window open.
    void closeSecondaryWindows() {
        WinMain& window = mainWindow();
        auto* drawerButton = window.findChild<toolkit::BevelButton*>("BevelButtonOnOff");
        // The button is a toggle: clicking it while it is off would open the drawer instead of
        // closing it.
        if (drawerButton->Value())
            drawerButton->click();
        // Polled, so that the next test does not start while the drawer is still on its way out.
        QTRY_VERIFY(!WinDrawer::instance().isVisible());
        WinFloat::instance(&window).Close();
    }

private slots:
    void initTestCase() { testing::startProgram(); }
    // Called before each data row as well as each plain test, so a window opened by the previous
    // row cannot keep the activation.
    void init() { activateMain(); }
    void cleanup() { closeSecondaryWindows(); }

    void tabVisitsEveryControlInOrderAndShiftTabGoesBack() {
        WinMain& window = mainWindow();
        // The walk starts at the control that heads the expected order; the comparisons below need
        // both the first and the last recorded name to be that one.
        window.findChild<QTextEdit*>("TextAreaWinMain1")->setFocus(Qt::TabFocusReason);
        QStringList forwards{controlName(QApplication::focusWidget())};
        const QStringList tabStops = oneTurnOfTab();
        // As many presses as there are stops, so the list of names is one longer than the stops.
        // For stops A, B, C the walk must read A, B, C, A.
        for (int i = 0; i < tabStops.size(); ++i) {
            // The key goes to whichever widget has the focus at that moment, as a real key press
            // would; sending it to a fixed widget would not follow the walk.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            forwards << controlName(QApplication::focusWidget());
        }
        // One whole turn and back to the start: nothing holds the focus.
        QCOMPARE(forwards, tabStops + QStringList{tabStops.first()});

        QStringList backwards{controlName(QApplication::focusWidget())};
        for (int i = 0; i < tabStops.size(); ++i) {
            // Qt reports Shift+Tab as the key Backtab with the Shift modifier, not as Tab.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            backwards << controlName(QApplication::focusWidget());
        }
        // Starting again from A, the stops A, B, C must come back as A, C, B, A: the reversed list
        // C, B, A with the starting stop put in front.
        QStringList reversed(tabStops.rbegin(), tabStops.rend());
        reversed.prepend(tabStops.first());
        QCOMPARE(backwards, reversed);
    }

    void spaceAndReturnTurnTheTriangle_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Return") << int(Qt::Key_Return);
    }
    void spaceAndReturnTurnTheTriangle() {
        QFETCH(int, key);
        toolkit::DisclosureTriangle* triangle =
            mainWindow().findChild<toolkit::DisclosureTriangle*>("DisclosureTriangle1");
        // The triangle is on the first tab page, and a widget on a hidden page cannot receive the
        // focus.
        mainWindow().findChild<QTabWidget*>("TabPanel1")->setCurrentIndex(0);
        triangle->setFocus(Qt::TabFocusReason);
        const bool before = triangle->Value();
        const int areaBefore = mainWindow().findChild<QTextEdit*>("TextAreaDisclTriang")->height();
        QTest::keyClick(triangle, Qt::Key(key));
        // Polled rather than compared at once, so the test holds whether the triangle turns
        // immediately or a little later.
        QTRY_COMPARE(triangle->Value(), !before);
        // As a click does: the text beside it unfolds or folds.
        QVERIFY(mainWindow().findChild<QTextEdit*>("TextAreaDisclTriang")->height() != areaBefore);
        // The second press shows that the key works in both directions and leaves the triangle as
        // the test found it.
        QTest::keyClick(triangle, Qt::Key(key));
        QTRY_COMPARE(triangle->Value(), before);
    }

    void spaceAndReturnOpenAndCloseTheDrawer_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Return") << int(Qt::Key_Return);
    }
    void spaceAndReturnOpenAndCloseTheDrawer() {
        QFETCH(int, key);
        toolkit::BevelButton* bevel =
            mainWindow().findChild<toolkit::BevelButton*>("BevelButtonOnOff");
        bevel->setFocus(Qt::TabFocusReason);
        QVERIFY(bevel->hasFocus());
        QTest::keyClick(bevel, Qt::Key(key));
        QTRY_VERIFY(WinDrawer::instance().isVisible());
        QVERIFY(bevel->Value());
        // Screen readers hear it pressed in exactly while the drawer is out.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(bevel);
        // The interface is kept and asked again after the drawer closes; state() is worked out at
        // each call, so the later check sees the new state.
        QVERIFY(accessible->state().pressed);
        // Opening the drawer may have moved the activation to it, so the main window must be
        // active again before the button can take the focus and the second key.
        activateMain();
        bevel->setFocus(Qt::TabFocusReason);
        QTest::keyClick(bevel, Qt::Key(key));
        QTRY_VERIFY(!WinDrawer::instance().isVisible());
        QVERIFY(!bevel->Value());
        QVERIFY(!accessible->state().pressed);
    }

    void upAndDownWorkTheArrows() {
        WinMain& window = mainWindow();
        auto* arrows = window.findChild<toolkit::UpDownArrows*>("UpDownArrows1");
        arrows->setFocus(Qt::TabFocusReason);
        // Earlier tests may have moved the counter, so the checks are relative: from 5, two Ups
        // give 7 and one Down gives 6. The test leaves it one above where it began.
        const int start = window.counter();
        QTest::keyClick(arrows, Qt::Key_Up);
        QTest::keyClick(arrows, Qt::Key_Up);
        // Compared without polling: the counter must have changed by the time the key click
        // returns.
        QCOMPARE(int(window.counter()), start + 2);
        QTest::keyClick(arrows, Qt::Key_Down);
        QCOMPARE(int(window.counter()), start + 1);
        QVERIFY(window.findChild<QLabel*>("StaticTextUpDown")
                    ->text()
                    .endsWith(QString::number(start + 1)));
        // Other keys go on to the window, as Tab does.
        QTest::keyClick(arrows, Qt::Key_Tab);
        // This button follows the arrows in the window's Tab order.
        QCOMPARE(controlName(QApplication::focusWidget()), QStringLiteral("PushButtCreerNouvFdoc"));
    }

    // A click works the triangle and the arrows but leaves the focus where it was.
    void clickLeavesTheFocusWhereItWas_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("triangle") << "DisclosureTriangle1";
        QTest::newRow("up arrow") << "up";
    }
    void clickLeavesTheFocusWhereItWas() {
        QFETCH(QString, name);
        WinMain& window = mainWindow();
        window.findChild<QTabWidget*>("TabPanel1")->setCurrentIndex(0);
        auto* triangle = window.findChild<toolkit::DisclosureTriangle*>("DisclosureTriangle1");
        auto* sheetButton = window.findChild<QPushButton*>("PushButtOuvSheet");
        // mouseClick presses the centre of the widget it is given, so the upper half is passed
        // itself; the centre of the whole control would not single out that half.
        QWidget* target =
            name == QLatin1String("up")
                ? window.findChild<toolkit::UpDownArrows*>("UpDownArrows1")->upButton()
                : triangle;
        // A third control holds the focus, so that a click that moved it would show.
        sheetButton->setFocus(Qt::TabFocusReason);
        const bool triangleBefore = triangle->Value();
        const int counterBefore = window.counter();
        QTest::mouseClick(target, Qt::LeftButton);
        // Both rows share this check, so either change will do. Without it, a click that did
        // nothing would also leave the focus in place and the test would pass for no reason.
        QVERIFY(triangle->Value() != triangleBefore || window.counter() != counterBefore);
        QCOMPARE(QApplication::focusWidget(), sheetButton);
        // Folds or unfolds the triangle back; the counter stays one step higher, which the other
        // tests allow for by reading their own start.
        if (triangle->Value() != triangleBefore)
            triangle->click();
    }

    void ourControlsDrawTheStyleFocusFrame() {
        // Built on a new instance of the current style, because setStyle deletes the application's
        // previous style object. The recorder is not taken off again, so it also serves the tests
        // that run after this one.
        auto* recorder =
            new testing::FocusFrameRecorder(QStyleFactory::create(QApplication::style()->name()));
        QApplication::setStyle(recorder); // the application owns it
        WinMain& window = mainWindow();
        window.findChild<QTabWidget*>("TabPanel1")->setCurrentIndex(0);
        const QList<QWidget*> controls{
            window.findChild<toolkit::DisclosureTriangle*>("DisclosureTriangle1"),
            window.findChild<toolkit::BevelButton*>("BevelButtonOnOff"),
            window.findChild<toolkit::UpDownArrows*>("UpDownArrows1"),
            window.findChild<toolkit::Listbox*>("Listbox1")};
        for (QWidget* control : controls) {
            // Focus goes elsewhere first, so the first half of each round shows that the frame is
            // absent without the focus; a control that painted one permanently would fail here.
            window.findChild<QPushButton*>("PushButtOuvSheet")->setFocus(Qt::TabFocusReason);
            recorder->framed.clear();
            // grab() paints the control and its children at once, without waiting for the screen.
            // The record is cleared just before, so only frames from this painting are judged.
            control->grab();
            QVERIFY2(!framedWithin(*recorder, control), qPrintable(control->objectName()));
            // The Tab reason matters: Qt then marks the window as being worked from the keyboard,
            // and some styles draw focus frames only in that case.
            control->setFocus(Qt::TabFocusReason);
            QVERIFY(control->hasFocus());
            recorder->framed.clear();
            control->grab();
            QVERIFY2(framedWithin(*recorder, control), qPrintable(control->objectName()));
        }
    }

    void triangleAndArrowsOfferTheirActions() {
        WinMain& window = mainWindow();
        auto* triangleControl =
            window.findChild<toolkit::DisclosureTriangle*>("DisclosureTriangle1");
        QAccessibleInterface* triangle = QAccessible::queryAccessibleInterface(triangleControl);
        QVERIFY(triangle && triangle->actionInterface());
        // Expandable says that the control can unfold at all, expanded whether it is unfolded now;
        // only the second follows the value.
        QVERIFY(triangle->state().expandable);
        const bool before = triangleControl->Value();
        QCOMPARE(bool(triangle->state().expanded), before);
        QVERIFY(triangle->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::toggleAction()));
        // Works the control through the accessibility interface alone, with no key or mouse event,
        // as a screen reader would.
        triangle->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QTRY_COMPARE(triangleControl->Value(), !before);
        QCOMPARE(bool(triangle->state().expanded), !before);
        // Puts the triangle back as it was.
        triangleControl->click();

        QAccessibleInterface* arrows = QAccessible::queryAccessibleInterface(
            window.findChild<toolkit::UpDownArrows*>("UpDownArrows1"));
        QVERIFY(arrows && arrows->actionInterface());
        const QStringList names = arrows->actionInterface()->actionNames();
        QVERIFY(names.contains(QAccessibleActionInterface::increaseAction()));
        QVERIFY(names.contains(QAccessibleActionInterface::decreaseAction()));
        const int start = window.counter();
        // Increase and then decrease bring the counter back to its starting value, so this part
        // leaves no trace.
        arrows->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
        QTRY_COMPARE(int(window.counter()), start + 1);
        arrows->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
        QTRY_COMPARE(int(window.counter()), start);
    }

    // Each control is explained to screen readers by the text the window shows for it.
    void descriptionIsTheExplanationBesideTheControl_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("expected");
        // The three members of each array share one explanation, so a separate row per index shows
        // that each of them carries it, not just the first.
        for (int i = 0; i < 3; ++i) {
            QTest::addRow("RadioButton1#%d", i)
                << "RadioButton1" << i << explanation({Key::StTxt_RdButt});
            QTest::addRow("CheckBox1#%d", i) << "CheckBox1" << i << explanation({Key::StTxt_ChBox});
        }
        // Controls outside arrays; they are looked up with index -1, which makes controlNamed
        // ignore the "Index" property.
        const std::pair<const char*, QString> singles[] = {
            {"PushButtOuvSheet", explanation({Key::StTxt_BtnAct})},
            {"PushButtOuvFloat", explanation({Key::StTxt_BtnAct})},
            {"Slider1", explanation({Key::StTxt_Slider})},
            {"ProgressBar1", explanation({Key::StTxt_ProgBar2})},
            {"TabPanel1", explanation({Key::StTxt_TabPanel})},
            {"DisclosureTriangle1", explanation({Key::TxtAr_TabPanel0})},
            {"Listbox1", explanation({Key::StTxt_BtnRemplList1, Key::StTxt_BtnRemplList2})},
            {"PushButtonRemplListe", explanation({Key::StTxt_BtnRemplList2})},
            {"BevelButtonOnOff", explanation({Key::TxtAr_WinDraw1})},
            {"PushButtCreerNouvFdoc", explanation({Key::StTxt_NouvDoc})},
        };
        for (const auto& [name, expected] : singles)
            QTest::newRow(name) << name << -1 << expected;
    }
    void descriptionIsTheExplanationBesideTheControl() {
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(QString, expected);
        QWidget* widget = controlNamed(name, index);
        QVERIFY(widget);
        // An empty expected text would equal the empty result of a widget without a description,
        // so it is ruled out before the comparison.
        QVERIFY(!expected.isEmpty());
        QCOMPARE(descriptionOf(widget), expected);
    }

    void arrowsAreDescribedWithTheCounter() {
        WinMain& window = mainWindow();
        auto* arrows = window.findChild<toolkit::UpDownArrows*>("UpDownArrows1");
        arrows->setFocus(Qt::TabFocusReason);
        // The counter moves before the description is read, so a description composed once and
        // never renewed would fail.
        QTest::keyClick(arrows, Qt::Key_Up);
        QCOMPARE(descriptionOf(arrows),
                 Localization::StTxt_UpDown() + QString::number(window.counter()));
        // And the counter is their value, a number readers say as it changes.
        QAccessibleValueInterface* value =
            QAccessible::queryAccessibleInterface(arrows)->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->currentValue().toInt(), int(window.counter()));
        // Returns the counter to its start, and shows that the value interface obtained earlier
        // reports the current number, not the one it had when fetched.
        QTest::keyClick(arrows, Qt::Key_Down);
        QCOMPARE(value->currentValue().toInt(), int(window.counter()));
    }

    void percentageFieldHasItsOwnNameAndTheBarNoTabStop() {
        WinMain& window = mainWindow();
        auto* field = window.findChild<QLineEdit*>("TextFieldProg");
        auto* bar = window.findChild<QProgressBar*>("ProgressBar1");
        QCOMPARE(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name),
                 Localization::Program::PercentValue());
        QVERIFY(field->accessibleName() != bar->accessibleName());
        // TabFocus is a single bit that StrongFocus also contains, so masking rejects either
        // policy, where comparing with TabFocus alone would miss the second.
        QVERIFY(!(bar->focusPolicy() & Qt::TabFocus));
    }

    // Screen readers name the other windows by their text; their titles stay.
    void secondaryWindowsAreNamedByTheirTitleElseTheirFirstSentence() {
        WinMain& window = mainWindow();
        window.findChild<toolkit::BevelButton*>("BevelButtonOnOff")->click();
        window.findChild<QPushButton*>("PushButtOuvFloat")->click();
        const QString sentence = toolkit::firstSentence(Localization::TxtAr_WinDraw1());
        // Makes sure that the helper returned a real sentence: with an empty string the startsWith
        // check further down would hold for whatever the description says.
        QVERIFY(sentence.endsWith(QLatin1Char('.')));
        // The drawer shows no title: its text names it.
        QCOMPARE(WinDrawer::instance().accessibleName(), sentence);
        QCOMPARE(WinDrawer::instance().windowTitle(), QStringLiteral("Sans_titre"));
        // The floating window has a title: named by it, its text explaining it, so that F6
        // from the drawer does not sound like the drawer again.
        QAccessibleInterface* floating =
            QAccessible::queryAccessibleInterface(&WinFloat::instance(&window));
        QCOMPARE(floating->text(QAccessible::Name), QStringLiteral("Fenêtre flottante"));
        // Only the beginning is compared, since the description may go on after the first
        // sentence.
        QVERIFY2(floating->text(QAccessible::Description).startsWith(sentence),
                 qPrintable(floating->text(QAccessible::Description)));
    }

    void f6GoesFromTheWindowToTheDrawerToTheFloatingWindowAndBack() {
        WinMain& window = mainWindow();
        auto* slider = window.findChild<QSlider*>("Slider1");
        window.findChild<toolkit::BevelButton*>("BevelButtonOnOff")->click();
        window.findChild<QPushButton*>("PushButtOuvFloat")->click();
        WinDrawer& drawer = WinDrawer::instance();
        WinFloat& floating = WinFloat::instance(&window);
        // Both windows must be showing before the round begins, or F6 would have fewer windows to
        // visit.
        QTRY_VERIFY(drawer.isVisible() && floating.isVisible());
        activateMain();
        // The slider marks the place to return to; it is not the first control in Tab order, so
        // landing on it shows that the focus was remembered and not simply reset.
        slider->setFocus(Qt::TabFocusReason);

        QTest::keyClick(&window, Qt::Key_F6);
        QTRY_COMPARE(QApplication::activeWindow(), &drawer);
        // Waited for because the next key is sent to the focus widget. isAncestorOf is false both
        // for a null widget and for the drawer itself, so this passes only when a control inside
        // the drawer has the focus.
        QTRY_VERIFY(drawer.isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        QTRY_COMPARE(QApplication::activeWindow(), &floating);
        QTRY_VERIFY(floating.isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        QTRY_COMPARE(QApplication::activeWindow(), &window);
        // Back where it was left.
        QTRY_COMPARE(QApplication::focusWidget(), slider);

        // Shift+F6 goes round the other way.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
        QTRY_COMPARE(QApplication::activeWindow(), &floating);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
        QTRY_COMPARE(QApplication::activeWindow(), &drawer);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
        QTRY_COMPARE(QApplication::activeWindow(), &window);
        QTRY_COMPARE(QApplication::focusWidget(), slider);
    }

    void f10OpensTheFirstMenuAndEscapeGivesTheFocusBack() {
        WinMain& window = mainWindow();
        auto* slider = window.findChild<QSlider*>("Slider1");
        activateMain();
        slider->setFocus(Qt::TabFocusReason);
        // The cast gives null if the window's menu widget is not a QMenuBar, hence the check
        // before it is used.
        auto* bar = qobject_cast<QMenuBar*>(window.menuWidget());
        QVERIFY(bar);
        QTest::keyClick(slider, Qt::Key_F10);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QCOMPARE(bar->activeAction(), bar->actions().constFirst());
        // The bar's highlighted title and the open popup are checked separately: one could be
        // right while the other belongs to a different menu.
        QCOMPARE(QApplication::activePopupWidget(), bar->actions().constFirst()->menu());
        // On its first item, New document, as Alt+F opens it: readers say where the user is.
        auto* fileMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(fileMenu);
        QCOMPARE(fileMenu->activeAction(), menu::FichNouvDoc()->action());
        // The menu itself is a "Fichier" menu to readers, who say so on the way in.
        QAccessibleInterface* menuAccessible = QAccessible::queryAccessibleInterface(fileMenu);
        QCOMPARE(menuAccessible->text(QAccessible::Name), Localization::Menu_Fichier());
        QVERIFY(toolkit::readerRoleOf(menuAccessible) == toolkit::ReaderRole::Menu);
        // Down goes on from there to the next item that can be chosen (Quit at least).
        const QList<QAction*> items = fileMenu->actions();
        // Works out where Down should land from the menu's current items instead of naming one, as
        // items can be disabled. The search begins after the first item: with New document, a
        // separator and Quit, it finds Quit.
        const auto next = std::find_if(items.begin() + 1, items.end(), [](QAction* item) {
            return item->isEnabled() && item->isVisible() && !item->isSeparator();
        });
        // Must come before the comparison below, which dereferences the iterator.
        QVERIFY(next != items.end());
        QTest::keyClick(fileMenu, Qt::Key_Down);
        QCOMPARE(fileMenu->activeAction(), *next);
        // Out of the menu, then out of the bar: the control that had the focus has it again.
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        // With the popup gone, the second Escape goes to the widget that has the focus now, which
        // need not be the slider yet.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_COMPARE(QApplication::focusWidget(), slider);
    }

    // Qt shows a tab widget's page stack to readers as a "layered pane", which Orca names
    // before the page's text; the stack is a filler, and its pages its children still.
    void tabPanelsPageStackIsNoContainerReadersName() {
        auto* panel = mainWindow().findChild<QTabWidget*>("TabPanel1");
        // The stack is searched for by type among the panel's direct children only, so a stacked
        // widget deeper inside a page could not be mistaken for it.
        auto* stack = panel->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(stack);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(stack);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::Client);
        QAccessibleInterface* text = QAccessible::queryAccessibleInterface(
            mainWindow().findChild<QWidget*>("TextAreaDisclTriang"));
        QVERIFY(text);
        QList<QAccessible::Role> above;
        // Follows the accessible parents, not the widget ones, up to the panel, since those are
        // what a screen reader walks through. A null parent also ends the climb.
        for (QAccessibleInterface* up = text->parent(); up && up->object() != panel;
             up = up->parent())
            above << up->role();
        QVERIFY2(!above.contains(QAccessible::LayeredPane), "a layered pane above the text");
        QCOMPARE(above.size(), 2); // its page, then the stack
        bool stackHoldsThePage = false;
        // The climb above checked the links from child to parent; this checks the opposite
        // direction, that the stack still lists the first page among its children.
        for (int i = 0; i < accessible->childCount(); ++i)
            stackHoldsThePage |= accessible->child(i)->object() == panel->widget(0);
        QVERIFY(stackHoldsThePage);
    }

    // The cleanup after each earlier test has closed the other windows, so the main window is the
    // only stop and F6 must leave both activation and focus alone.
    void f6WithoutOtherWindowsKeepsTheFocus() {
        WinMain& window = mainWindow();
        auto* slider = window.findChild<QSlider*>("Slider1");
        slider->setFocus(Qt::TabFocusReason);
        QTest::keyClick(slider, Qt::Key_F6);
        QCOMPARE(QApplication::activeWindow(), &window);
        QCOMPARE(QApplication::focusWidget(), slider);
    }
};

QTEST_MAIN(KeyboardAccessTest)
#include "tst_keyboard_access.moc"

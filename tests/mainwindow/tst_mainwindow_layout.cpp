// The main window as the program builds it: every control at its place in its container, the
// states the controls start in, the keyboard focus order, the window's frame, and every text
// readable at this platform's default font.

#include "common/Localization.h"
#include "common/Logo.h"
#include "testsupport.h"
#include "toolkit/controls/bevelbutton.h"
#include "toolkit/controls/disclosuretriangle.h"
#include "toolkit/controls/progresswheel.h"
#include "toolkit/core/fontscale.h"
#include "toolkit/listbox/listbox.h"
#include "windows/main/WinMain.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSlider>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

using namespace vitrine;

namespace {

// One row of the window's control table: where each control stands, in content-area pixels,
// and which container holds it ("TabPanel1:2" is the tab panel's second page).
struct TableRow {
    const char* name;
    int index; // the member of a control array; -1 for a single control
    const char* container;
    QRect rect;
    // Boxes too small for their text at this platform's font: they keep their place and grow.
    bool growsForText;
};

const TableRow controlTable[] = {
    {"TextAreaWinMain1", -1, "window", {20, 14, 1000, 134}, false},
    {"GroupBox1", -1, "window", {363, 285, 282, 318}, false},
    {"RadioButton1", 0, "GroupBox1", {376, 485, 258, 20}, false},
    {"RadioButton1", 1, "GroupBox1", {376, 510, 258, 20}, false},
    {"RadioButton1", 2, "GroupBox1", {376, 535, 258, 20}, false},
    {"StaticTextRdButt", -1, "GroupBox1", {376, 317, 258, 161}, false},
    {"CanvasRadioButt", -1, "GroupBox1", {376, 565, 258, 22}, false},
    {"PushButtOuvSheet", -1, "window", {571, 160, 257, 20}, false},
    {"ProgressBar1", -1, "window", {590, 231, 430, 20}, false},
    {"Slider1", -1, "window", {663, 207, 284, 16}, false},
    {"StaticTextSlider", -1, "window", {363, 203, 288, 20}, false},
    {"TextFieldProg", -1, "window", {959, 201, 61, 22}, false},
    {"ProgressWheelListe", -1, "window", {938, 299, 16, 16}, false},
    {"TabPanel1", -1, "window", {20, 288, 308, 215}, false},
    {"TextAreaDisclTriang", -1, "TabPanel1:1", {40, 332, 271, 23}, false},
    {"DisclosureTriangle1", -1, "TabPanel1:1", {23, 332, 18, 18}, false},
    {"StaticTextTabPanel1", -1, "TabPanel1:2", {39, 332, 271, 146}, false},
    {"StaticTextTabPanel", -1, "window", {20, 254, 308, 31}, false},
    {"Listbox1", -1, "window", {678, 345, 342, 322}, false},
    {"PushButtonRemplListe", -1, "window", {681, 297, 250, 20}, false},
    {"PopupMenu1", -1, "window", {20, 181, 258, 20}, false},
    {"StaticTextChBox", -1, "window", {20, 540, 258, 53}, false},
    {"CheckBox1", 0, "window", {20, 597, 258, 20}, false},
    {"CheckBox1", 1, "window", {20, 622, 258, 20}, false},
    {"CheckBox1", 2, "window", {20, 647, 258, 20}, false},
    {"BevelButtonOnOff", -1, "window", {23, 698, 156, 22}, false},
    {"PushButtOuvFloat", -1, "window", {840, 160, 174, 20}, false},
    {"UpDownArrows1", -1, "window", {621, 622, 13, 23}, false},
    {"StaticTextUpDown", -1, "window", {363, 624, 246, 20}, false},
    {"PushButtCreerNouvFdoc", -1, "window", {363, 672, 282, 20}, false},
    {"StaticTextNouvDoc", -1, "window", {362, 699, 283, 20}, false},
    {"StaticTextBarProgress", -1, "window", {362, 231, 216, 20}, false},
    {"StaticTextRemplList2", -1, "window", {681, 676, 333, 47}, false},
    {"StaticTextRemplList1", -1, "window", {681, 322, 336, 20}, false},
    {"CanvasPopupMenu", -1, "window", {23, 213, 255, 22}, false},
    {"CanvasCheckBox", -1, "window", {297, 597, 31, 70}, false},
    {"StaticTextBarProgress2", -1, "window", {360, 254, 660, 16}, true},
    {"StaticTextBtnAct", -1, "window", {297, 160, 268, 20}, false},
};

QString rowName(const char* name, int index) {
    return index < 0 ? QString::fromLatin1(name) : QStringLiteral("%1#%2").arg(name).arg(index);
}

using testing::mainWindow;

// Builds the main window afresh, at the application's font as it is now.
bool rebuildMainWindow() {
    delete WinMain::existing();
    WinMain& window = WinMain::instance();
    return QTest::qWaitForWindowExposed(&window);
}

QWidget* control(const char* name, int index = -1) {
    const auto found = mainWindow().content()->findChildren<QWidget*>(QLatin1String(name));
    QWidget* match = nullptr;
    for (QWidget* widget : found) {
        if (index >= 0 && widget->property("Index").toInt() != index)
            continue;
        if (match)
            return nullptr; // two controls answer to one row
        match = widget;
    }
    return match;
}

QWidget* container(const QString& name) {
    WinMain& window = mainWindow();
    if (name == QLatin1String("window"))
        return window.content();
    if (name.startsWith(QLatin1String("TabPanel1:")))
        return window.findChild<QTabWidget*>("TabPanel1")
            ->widget(name.section(QLatin1Char(':'), 1).toInt() - 1);
    return control(qPrintable(name));
}

// How a control is called in the focus order: its name, with its index in an array; the tab
// panel by its tab bar, which takes the focus for it.
QString focusName(QWidget* widget) {
    if (widget == mainWindow().findChild<QTabWidget*>("TabPanel1")->tabBar())
        return QStringLiteral("TabPanel1");
    if (widget->objectName().isEmpty())
        return QStringLiteral("an unnamed %1 in %2")
            .arg(QLatin1String(widget->metaObject()->className()),
                 widget->parentWidget()->objectName());
    const QVariant index = widget->property("Index");
    return index.isValid() ? rowName(qPrintable(widget->objectName()), index.toInt())
                           : widget->objectName();
}

// The controls that take the keyboard focus, in the order Tab visits them. A control hidden
// only with its tab page counts; one hidden itself (the tab bar's idle scroll arrows) does not.
QList<QWidget*> focusChain() {
    QWidget* first = mainWindow().findChild<QTextEdit*>("TextAreaWinMain1");
    QList<QWidget*> chain;
    QWidget* widget = first;
    do {
        if ((widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy() &&
            widget->isEnabled() && !widget->isHidden() && widget->window() == &mainWindow())
            chain.append(widget);
        widget = widget->nextInFocusChain();
    } while (widget != first && chain.size() < 500);
    return chain;
}

// States of the controls as the main window is first shown, before its Open handler changes
// some of them (the slider, the counter text, the list's sort heading).
QVariantMap& statesBeforeOpen() {
    static QVariantMap states;
    return states;
}

class BeforeOpenRecorder : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<WinMain*>(watched);
        if (window && event->type() == QEvent::Show && statesBeforeOpen().isEmpty())
            record(*window);
        return QObject::eventFilter(watched, event);
    }

private:
    static void record(WinMain& w) {
        QVariantMap& s = statesBeforeOpen();
        for (int i = 0; i < 3; ++i) {
            s[QStringLiteral("RadioButton1#%1 checked").arg(i)] =
                w.control<QRadioButton>("RadioButton1", i)->isChecked();
            s[QStringLiteral("CheckBox1#%1 checked").arg(i)] =
                w.control<QCheckBox>("CheckBox1", i)->isChecked();
        }
        const auto* popup = w.findChild<QComboBox*>("PopupMenu1");
        QStringList rows;
        for (int i = 0; i < popup->count(); ++i)
            rows << popup->itemText(i);
        s["PopupMenu1 rows"] = rows;
        s["PopupMenu1 shown row"] = popup->currentIndex();
        const auto* tabPanel = w.findChild<QTabWidget*>("TabPanel1");
        QStringList tabs;
        for (int i = 0; i < tabPanel->count(); ++i)
            tabs << tabPanel->tabText(i);
        s["TabPanel1 tabs"] = tabs;
        s["TabPanel1 shown tab"] = tabPanel->currentIndex();
        const auto* triangle = w.findChild<toolkit::DisclosureTriangle*>("DisclosureTriangle1");
        s["TextAreaDisclTriang showing"] =
            w.findChild<QTextEdit*>("TextAreaDisclTriang")->isVisible();
        s["DisclosureTriangle1 showing"] = triangle->isVisible();
        s["DisclosureTriangle1 unfolded"] = triangle->Value();
        s["StaticTextTabPanel1 showing"] = w.findChild<QLabel*>("StaticTextTabPanel1")->isVisible();
        s["ProgressWheelListe showing"] =
            w.findChild<toolkit::ProgressWheel*>("ProgressWheelListe")->isVisible();
        const auto* slider = w.findChild<QSlider*>("Slider1");
        s["Slider1 range"] = QVariantList{slider->minimum(), slider->maximum()};
        s["Slider1 value"] = slider->value();
        s["Slider1 steps"] = QVariantList{slider->singleStep(), slider->pageStep()};
        const auto* bar = w.findChild<QProgressBar*>("ProgressBar1");
        s["ProgressBar1 value of maximum"] = QVariantList{bar->value(), bar->maximum()};
        s["TextFieldProg text"] = w.findChild<QLineEdit*>("TextFieldProg")->text();
        const auto* list = w.findChild<toolkit::Listbox*>("Listbox1");
        QStringList headings;
        for (int i = 0; i < list->ColumnCount(); ++i)
            headings << list->Heading(i);
        s["Listbox1 headings"] = headings;
        s["Listbox1 rows"] = list->RowCount();
        s["Listbox1 sort heading"] = list->HeadingIndex();
        s["StaticTextUpDown text"] = w.findChild<QLabel*>("StaticTextUpDown")->text();
    }
};

// The rows of an image that hold something other than its background colour (its top-left
// pixel), give or take anti-aliasing's faintest shades.
QList<bool> rowsWithInk(const QImage& image) {
    const QRgb background = image.pixel(0, 0);
    QList<bool> rows;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < image.width() && !ink; ++x) {
            const QRgb pixel = image.pixel(x, y);
            ink = std::abs(qGray(pixel) - qGray(background)) > 60;
        }
        rows.append(ink);
    }
    return rows;
}

// Whether two pictures of the same size differ by more than anti-aliasing's shades: a fifth of
// their inked pixels at least.
bool inkDiffers(const QImage& a, const QImage& b) {
    const auto ink = [](const QImage& image, int x, int y) {
        return std::abs(qGray(image.pixel(x, y)) - qGray(image.pixel(0, 0))) > 60;
    };
    int inked = 0;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            inked += ink(a, x, y) || ink(b, x, y);
            differing += ink(a, x, y) != ink(b, x, y);
        }
    }
    return differing * 5 >= inked && differing > 0;
}

} // namespace

class MainWindowLayout : public QObject {
    Q_OBJECT

private slots:
    void cleanup() {
        // Every test finds the window as start-up left it.
        mainWindow().findChild<QTabWidget*>("TabPanel1")->setCurrentIndex(0);
    }

    void initTestCase() {
        BeforeOpenRecorder recorder;
        qApp->installEventFilter(&recorder);
        testing::startProgram();
        qApp->removeEventFilter(&recorder);
        QVERIFY(WinMain::existing());
        QVERIFY(!statesBeforeOpen().isEmpty());
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow()));
    }

    void controlSitsAtItsPlaceInItsContainer_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("containerName");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<bool>("growsForText");
        for (const TableRow& row : controlTable) {
            QTest::newRow(qPrintable(rowName(row.name, row.index)))
                << QString::fromLatin1(row.name) << row.index << QString::fromLatin1(row.container)
                << row.rect << row.growsForText;
        }
    }
    void controlSitsAtItsPlaceInItsContainer() {
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(QString, containerName);
        QFETCH(QRect, rect);
        QFETCH(bool, growsForText);
        QWidget* widget = control(qPrintable(name), index);
        QVERIFY2(widget, "no single control answers to this name");
        QCOMPARE(widget->parentWidget(), container(containerName));
        const QRect placed = mainWindow().placedRect(widget);
        rect = toolkit::scaled(rect, toolkit::layoutScale());
        if (growsForText) {
            QCOMPARE(placed.topLeft(), rect.topLeft());
            QVERIFY2(placed.width() >= rect.width() && placed.height() >= rect.height(),
                     qPrintable(QStringLiteral("%1x%2").arg(placed.width()).arg(placed.height())));
        } else {
            QCOMPARE(placed, rect);
        }
    }

    // Asked for what its table does not hold, the window answers with none rather than with
    // some other control.
    void controlLookUpFindsNoneForWhatTheTableLacks_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::newRow("unknown name") << QStringLiteral("PushButtInconnu") << 0;
        QTest::newRow("past the array") << QStringLiteral("RadioButton1") << 3;
        QTest::newRow("before the array") << QStringLiteral("CheckBox1") << -1;
        QTest::newRow("a single control's second") << QStringLiteral("BevelButtonOnOff") << 1;
    }
    void controlLookUpFindsNoneForWhatTheTableLacks() {
        QFETCH(QString, name);
        QFETCH(int, index);
        QCOMPARE(mainWindow().control(name, index), nullptr);
    }
    void controlLookUpFindsNoneOfAnotherType() {
        QVERIFY(mainWindow().control<QPushButton>("PushButtOuvSheet"));
        QCOMPARE(mainWindow().control<QCheckBox>("PushButtOuvSheet"), nullptr);
    }

    // The second page gets its place only when it is first shown: its text must come out at
    // its place all the same.
    void secondTabShowsItsTextAtItsPlace() {
        WinMain& window = mainWindow();
        window.findChild<QTabWidget*>("TabPanel1")->setCurrentIndex(1);
        QTRY_VERIFY(window.findChild<QLabel*>("StaticTextTabPanel1")->isVisible());
        QVERIFY(!window.findChild<QTextEdit*>("TextAreaDisclTriang")->isVisible());
        const qreal scale = toolkit::layoutScale();
        QCOMPARE(window.placedRect(window.findChild<QLabel*>("StaticTextTabPanel1")).topLeft(),
                 toolkit::scaled(QRect(39, 332, 1, 1), scale).topLeft());
        window.findChild<QTabWidget*>("TabPanel1")->setCurrentIndex(0);
        QTRY_VERIFY(window.findChild<QTextEdit*>("TextAreaDisclTriang")->isVisible());
        QCOMPARE(window.placedRect(window.findChild<QTextEdit*>("TextAreaDisclTriang")).topLeft(),
                 toolkit::scaled(QRect(40, 332, 1, 1), scale).topLeft());
    }

    void listFillingThreadIsANonVisualMemberOfTheWindow() {
        auto* thread = mainWindow().findChild<QObject*>(QStringLiteral("ThreadRemplListe"));
        QVERIFY(thread);
        QCOMPARE(thread->parent(), &mainWindow());
        QVERIFY(!thread->isWidgetType());
    }

    // A box that grew for its text took free space only: two controls overlap now only where
    // they overlap in the table.
    void grownBoxesStayClearOfTheirNeighbours() {
        for (const TableRow& a : controlTable) {
            for (const TableRow& b : controlTable) {
                if (&a >= &b || qstrcmp(a.container, b.container) != 0 ||
                    (!a.growsForText && !b.growsForText))
                    continue;
                const QRect placedA = mainWindow().placedRect(control(a.name, a.index));
                const QRect placedB = mainWindow().placedRect(control(b.name, b.index));
                QVERIFY2(!placedA.intersects(placedB) || a.rect.intersects(b.rect),
                         qPrintable(rowName(a.name, a.index) + QLatin1String(" overlaps ") +
                                    rowName(b.name, b.index)));
            }
        }
    }

    void controlStartsInItsInitialState_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QVariant>("expected");
        for (int i = 0; i < 3; ++i) {
            QTest::addRow("RadioButton1#%d checked", i)
                << QStringLiteral("RadioButton1#%1 checked").arg(i) << QVariant(i == 0);
            QTest::addRow("CheckBox1#%d checked", i)
                << QStringLiteral("CheckBox1#%1 checked").arg(i) << QVariant(false);
        }
        const QStringList rows = Localization::PopUpMenu_1().split(QLatin1Char('\r'));
        QTest::newRow("PopupMenu1 rows") << "PopupMenu1 rows" << QVariant(rows);
        QTest::newRow("PopupMenu1 shown row") << "PopupMenu1 shown row" << QVariant(0);
        QTest::newRow("TabPanel1 tabs")
            << "TabPanel1 tabs"
            << QVariant(QStringList{Localization::TabPanel1_0(), Localization::TabPanel1_1()});
        QTest::newRow("TabPanel1 shown tab") << "TabPanel1 shown tab" << QVariant(0);
        QTest::newRow("first tab's text area showing")
            << "TextAreaDisclTriang showing" << QVariant(true);
        QTest::newRow("first tab's triangle showing")
            << "DisclosureTriangle1 showing" << QVariant(true);
        QTest::newRow("triangle folded") << "DisclosureTriangle1 unfolded" << QVariant(false);
        QTest::newRow("second tab's text hidden")
            << "StaticTextTabPanel1 showing" << QVariant(false);
        QTest::newRow("wheel hidden") << "ProgressWheelListe showing" << QVariant(false);
        QTest::newRow("Slider1 range") << "Slider1 range" << QVariant(QVariantList{0, 100});
        QTest::newRow("Slider1 value") << "Slider1 value" << QVariant(10);
        QTest::newRow("Slider1 steps") << "Slider1 steps" << QVariant(QVariantList{1, 20});
        QTest::newRow("ProgressBar1 value")
            << "ProgressBar1 value of maximum" << QVariant(QVariantList{10, 100});
        QTest::newRow("TextFieldProg text")
            << "TextFieldProg text" << QVariant(QStringLiteral("10%"));
        QTest::newRow("Listbox1 headings")
            << "Listbox1 headings"
            << QVariant(Localization::Titre_ListBox().split(QLatin1Char('\t')));
        QTest::newRow("Listbox1 rows") << "Listbox1 rows" << QVariant(0);
        QTest::newRow("Listbox1 sort heading") << "Listbox1 sort heading" << QVariant(-1);
        QTest::newRow("StaticTextUpDown text")
            << "StaticTextUpDown text" << QVariant(Localization::StTxt_UpDown());
    }
    void controlStartsInItsInitialState() {
        QFETCH(QString, state);
        QFETCH(QVariant, expected);
        QVERIFY2(statesBeforeOpen().contains(state), "not recorded");
        QCOMPARE(statesBeforeOpen().value(state), expected);
    }

    void focusFollowsTabIndexWithinEachContainer_data() {
        QTest::addColumn<QString>("containerName");
        QTest::addColumn<QStringList>("expected");
        const QStringList windowOwn = {
            "TextAreaWinMain1",     "PushButtOuvSheet", "Slider1",
            "TextFieldProg",        "TabPanel1",        "Listbox1",
            "PushButtonRemplListe", "PopupMenu1",       "CheckBox1#0",
            "CheckBox1#1",          "CheckBox1#2",      "BevelButtonOnOff",
            "PushButtOuvFloat",     "UpDownArrows1",    "PushButtCreerNouvFdoc"};
        QTest::newRow("window") << "window" << windowOwn;
        QTest::newRow("GroupBox1")
            << "GroupBox1" << QStringList{"RadioButton1#0", "RadioButton1#1", "RadioButton1#2"};
        QTest::newRow("TabPanel1 panel 1")
            << "TabPanel1:1" << QStringList{"TextAreaDisclTriang", "DisclosureTriangle1"};
        QTest::newRow("TabPanel1 panel 2") << "TabPanel1:2" << QStringList{};
        // Across containers: a container's controls come where the container stands.
        QTest::newRow("whole window") << QString() << testing::mainFocusOrder();
    }
    void focusFollowsTabIndexWithinEachContainer() {
        QFETCH(QString, containerName);
        QFETCH(QStringList, expected);
        QWidget* holder = containerName.isEmpty() ? nullptr : container(containerName);
        QStringList seen;
        for (QWidget* widget : focusChain()) {
            QWidget* parent = widget == mainWindow().findChild<QTabWidget*>("TabPanel1")->tabBar()
                                  ? mainWindow().findChild<QTabWidget*>("TabPanel1")->parentWidget()
                                  : widget->parentWidget();
            if (!holder || parent == holder)
                seen << focusName(widget);
        }
        QCOMPARE(seen.join(QLatin1String(", ")), expected.join(QLatin1String(", ")));
    }

    void controlTakesNoFocus_data() {
        QTest::addColumn<QString>("name");
        for (const TableRow& row : controlTable) {
            const QString name = QString::fromLatin1(row.name);
            if (name.startsWith(QLatin1String("StaticText")) ||
                name.startsWith(QLatin1String("Canvas")) ||
                QStringList{"GroupBox1", "ProgressBar1", "ProgressWheelListe"}.contains(name))
                QTest::newRow(row.name) << name;
        }
    }
    void controlTakesNoFocus() {
        QFETCH(QString, name);
        QWidget* widget = control(qPrintable(name));
        QVERIFY(widget);
        QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
        // Nor do the parts it is made of, such as the two arrows; a container's controls are
        // its own.
        if (widget == mainWindow().findChild<QGroupBox*>("GroupBox1"))
            return;
        for (QWidget* part : widget->findChildren<QWidget*>())
            QVERIFY2(part->focusPolicy() == Qt::NoFocus, qPrintable(focusName(part)));
    }

    // The triangle and the arrows are reached by Tab but a click leaves the focus where it was;
    // the arrows' two halves never take it, the whole control does. The bevel button takes it
    // as a push button does.
    void controlTakesFocusAsDesigned_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("policy");
        QTest::newRow("DisclosureTriangle1") << "DisclosureTriangle1" << int(Qt::TabFocus);
        QTest::newRow("UpDownArrows1") << "UpDownArrows1" << int(Qt::TabFocus);
        QTest::newRow("BevelButtonOnOff") << "BevelButtonOnOff" << int(Qt::StrongFocus);
    }
    void controlTakesFocusAsDesigned() {
        QFETCH(QString, name);
        QFETCH(int, policy);
        QWidget* widget = control(qPrintable(name));
        QVERIFY(widget);
        QCOMPARE(int(widget->focusPolicy()), policy);
        for (QWidget* part : widget->findChildren<QWidget*>())
            QVERIFY2(part->focusPolicy() == Qt::NoFocus, qPrintable(focusName(part)));
    }

    // A control without a caption is named by the text that explains it; a label or a captioned
    // control by its own text, which an accessible name of its own would hide.
    void screenReaderNamesEachControl_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("expected");
        const QString triangleText = QStringLiteral("Il faut cliquer pour pivoter le Triangle afin "
                                                    "de déployer cette cellule et voir la fin "
                                                    "du texte.");
        QTest::newRow("Slider1") << "Slider1" << -1 << Localization::StTxt_Slider();
        QTest::newRow("ProgressBar1") << "ProgressBar1" << -1 << Localization::StTxt_ProgBar();
        // The percentage field has a name of its own: the bar's sentence would call it the bar.
        QTest::newRow("TextFieldProg")
            << "TextFieldProg" << -1 << Localization::Program::PercentValue();
        QTest::newRow("TextAreaWinMain1")
            << "TextAreaWinMain1" << -1
            << QStringLiteral("Ce genre de fenêtre peut être la fenêtre principale d'un programme "
                              "contenant tous les boutons relatifs à l'utilisation de ce "
                              "programme.");
        QTest::newRow("TextAreaDisclTriang") << "TextAreaDisclTriang" << -1 << triangleText;
        QTest::newRow("DisclosureTriangle1") << "DisclosureTriangle1" << -1 << triangleText;
        QTest::newRow("Listbox1") << "Listbox1" << -1 << Localization::StTxt_BtnRemplList1();
        // A swatch by the colour it shows as the window opens.
        QTest::newRow("CanvasRadioButt") << "CanvasRadioButt" << -1 << QStringLiteral("rouge");
        QTest::newRow("CanvasPopupMenu") << "CanvasPopupMenu" << -1 << QStringLiteral("rouge");
        QTest::newRow("CanvasCheckBox") << "CanvasCheckBox" << -1 << QStringLiteral("noir");
        QTest::newRow("ProgressWheelListe")
            << "ProgressWheelListe" << -1 << Localization::Btn_RempListe();
        QTest::newRow("UpDownArrows1")
            << "UpDownArrows1" << -1 << QStringLiteral("JCi-contre des flèches UpDown");
        QTest::newRow("TabPanel1") << "TabPanel1" << -1 << Localization::StTxt_TabPanel();
        QTest::newRow("GroupBox1") << "GroupBox1" << -1 << Localization::GrBoxRdButt();
        QTest::newRow("PushButtOuvSheet")
            << "PushButtOuvSheet" << -1 << Localization::Btn_OuvSheet();
        QTest::newRow("RadioButton1#2") << "RadioButton1" << 2 << Localization::RdButt3();
        QTest::newRow("CheckBox1#1") << "CheckBox1" << 1 << Localization::ChBox2();
        QTest::newRow("BevelButtonOnOff")
            << "BevelButtonOnOff" << -1 << Localization::BevBtn_OnOff();
        for (const TableRow& row : controlTable) {
            if (auto* label = qobject_cast<QLabel*>(control(row.name)))
                QTest::newRow(row.name) << row.name << -1 << label->text();
        }
    }
    void screenReaderNamesEachControl() {
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(QString, expected);
        QWidget* widget = control(qPrintable(name), index);
        QVERIFY(widget);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), expected);
        if (qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget))
            QVERIFY(widget->accessibleName().isEmpty() ||
                    qobject_cast<toolkit::DisclosureTriangle*>(widget));
    }

    void windowHasAFixedSizeAndNoMaximizeButton() {
        WinMain& window = mainWindow();
        const Qt::WindowFlags flags = window.windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(window.minimumSize(), window.size());
        QCOMPARE(window.maximumSize(), window.size());
        QCOMPARE(window.content()->size(),
                 toolkit::scaled(QSize(1040, 740), toolkit::layoutScale()));
        QCOMPARE(window.Title(), QStringLiteral("Je suis une fenêtre classique"));
    }

    // Each carriage return of a text reaches the screen as a line break.
    void multiLineTextShowsEachLineOnItsOwn_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("catalogueText");
        QTest::newRow("StaticTextRdButt") << "StaticTextRdButt" << Localization::StTxt_RdButt();
        QTest::newRow("StaticTextTabPanel1")
            << "StaticTextTabPanel1" << Localization::StTxt_TabPanel1();
        // Its logo shows as the words a screen reader says for it.
        QTest::newRow("TextAreaWinMain1")
            << "TextAreaWinMain1"
            << Localization::TxtAr_WinMain1().replace(QChar(logoCharacter), logoInWords());
        QTest::newRow("TextAreaDisclTriang")
            << "TextAreaDisclTriang" << Localization::TxtAr_TabPanel0();
    }
    void multiLineTextShowsEachLineOnItsOwn() {
        QFETCH(QString, name);
        QFETCH(QString, catalogueText);
        const QStringList lines = catalogueText.split(QLatin1Char('\r'));
        QVERIFY(lines.size() > 1);
        QWidget* widget = control(qPrintable(name));
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            // As plain text, where '\n' breaks the line (as markup it would be a blank).
            QCOMPARE(label->textFormat(), Qt::PlainText);
            QCOMPARE(label->text().split(QLatin1Char('\n')), lines);
        } else {
            auto* area = qobject_cast<QTextEdit*>(widget);
            QVERIFY(area);
            QCOMPARE(area->document()->blockCount(), lines.size());
            QCOMPARE(area->toPlainText().split(QLatin1Char('\n')), lines);
        }
    }

    // The introduction's logo character shows as a logo: ink where it stands, neither the box a
    // font draws for a glyph it lacks nor the letters of its words; a screen reader reads the
    // words there.
    void logoShowsAsAGlyphAndReadsAsWords() {
        QTextEdit* area = mainWindow().findChild<QTextEdit*>("TextAreaWinMain1");
        const QString shown = area->toPlainText();
        const QString words = QStringLiteral("de la %1, a disparu").arg(logoInWords());
        const qsizetype at = shown.indexOf(words) + words.indexOf(logoInWords());
        QVERIFY(at >= words.indexOf(logoInWords()));
        QVERIFY(!shown.contains(QChar(logoCharacter)));

        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(area);
        QVERIFY(accessible && accessible->textInterface());
        QAccessibleTextInterface* text = accessible->textInterface();
        QCOMPARE(text->text(0, text->characterCount()).replace(QChar::ParagraphSeparator, u'\n'),
                 shown);
        QCOMPARE(text->text(at - 6, at + logoInWords().size() + 11), words);

        // Where the logo stands, on the line of the text around it.
        QTextCursor cursor(area->document());
        cursor.setPosition(int(at));
        const QRect start = area->cursorRect(cursor);
        cursor.setPosition(int(at + logoInWords().size()));
        const QRect end = area->cursorRect(cursor);
        QCOMPARE(end.top(), start.top());
        // Its line is as high as a line without it.
        QCOMPARE(start.height(), area->cursorRect(QTextCursor(area->document())).height());
        QVERIFY(end.left() - start.left() >= 4);
        const QRect place(start.left(), start.top(), end.left() - start.left(), start.height());
        QVERIFY(area->viewport()->rect().contains(place));
        const QImage drawn =
            area->viewport()->grab(place).toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY(rowsWithInk(drawn).contains(true));

        // The same place drawn with the area's font alone: its missing-glyph box, then the words.
        const auto alone = [&](const QString& what) {
            QImage image(place.size(), QImage::Format_RGB32);
            image.fill(area->viewport()->palette().color(QPalette::Base));
            QFont font = area->font();
            font.setStyleStrategy(QFont::NoFontMerging);
            QPainter painter(&image);
            painter.setFont(font);
            painter.setPen(area->palette().color(QPalette::Text));
            painter.drawText(0, QFontMetrics(font).ascent(), what);
            return image;
        };
        const QImage box = alone(QString(QChar(logoCharacter)));
        QVERIFY(rowsWithInk(box).contains(true));
        QVERIFY2(inkDiffers(drawn, box), "the missing-glyph box");
        QVERIFY2(inkDiffers(drawn, alone(logoInWords())), "the words in letters");
    }

    // The group box's text: one line, an empty line (a lone blank between two returns), then
    // the paragraph that follows.
    void emptyLineBetweenParagraphsShowsAsAGap() {
        QLabel* label = mainWindow().findChild<QLabel*>("StaticTextRdButt");
        QVERIFY(Localization::StTxt_RdButt().contains(QLatin1String("\r \r")));
        const QList<bool> ink = rowsWithInk(label->grab().toImage());
        const int line = label->fontMetrics().lineSpacing();
        QVERIFY(ink.size() >= 3 * line);
        QVERIFY(ink.mid(0, line).contains(true));
        QVERIFY2(!ink.mid(line + 2, line - 4).contains(true), "the empty line holds ink");
        QVERIFY(ink.mid(2 * line, line).contains(true));
    }

    // No caption, text, tab, heading or popup row is cut off or elided: each fits the room its
    // control's style gives it, at the control's font.
    void everyTextFitsItsBox_data() {
        QTest::addColumn<QPointer<QWidget>>("widget");
        QTest::addColumn<QString>("text");
        for (const ShownText& shown : shownTexts())
            QTest::newRow(qPrintable(shown.name)) << shown.widget << shown.text;
    }
    void everyTextFitsItsBox() {
        QFETCH(QPointer<QWidget>, widget);
        QFETCH(QString, text);
        QVERIFY(widget);
        // The font is the platform's default: a box too small grows, the text never shrinks.
        QVERIFY(QFontInfo(widget->font()).pointSizeF() >= QFontInfo(qApp->font()).pointSizeF());
        const QString failure = textFitFailure(widget, text);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    // With a larger (or smaller) application font, or another family, the whole window scales
    // with the font's line height or letter width, whichever is further from the font it was
    // drawn for: two controls overlap only where the table has them overlap, and every text
    // still fits its box. Smaller fonts keep the window as drawn; a family that does not exist
    // falls back to one that does, and a font three times the height of the reference makes a
    // window larger than the screen, which scrolls.
    void windowScalesWithTheApplicationFont_data() {
        QTest::addColumn<QString>("family"); // empty: the desktop's
        QTest::addColumn<qreal>("pointSize");
        QTest::newRow("7 pt") << QString() << 7.0;
        QTest::newRow("9 pt") << QString() << 9.0;
        QTest::newRow("11 pt") << QString() << 11.0;
        QTest::newRow("14 pt") << QString() << 14.0;
        QTest::newRow("a family that does not exist") << QStringLiteral("Nowhere Sans 0") << 9.0;
        QTest::newRow("three times the reference's height") << QString() << 27.0;
    }
    void windowScalesWithTheApplicationFont() {
        QFETCH(QString, family);
        QFETCH(qreal, pointSize);
        const QFont platformFont = QApplication::font();
        const auto restore = qScopeGuard([&] {
            QApplication::setFont(platformFont);
            rebuildMainWindow();
        });
        QFont font = platformFont;
        if (!family.isEmpty())
            font.setFamily(family);
        font.setPointSizeF(pointSize);
        QApplication::setFont(font);
        QVERIFY(rebuildMainWindow());
        WinMain& window = mainWindow();

        // Lines and words never take more room than the scaled layout gives them.
        const qreal scale = toolkit::layoutScale();
        QVERIFY(scale >= 1.0);
        QVERIFY(QFontMetrics(font).height() <= toolkit::referenceLineHeight * scale);
        QVERIFY(QFontMetricsF(font).horizontalAdvance(QStringLiteral(
                    "abcdefghijklmnopqrstuvwxyz")) <= toolkit::referenceAlphabetWidth * scale);
        if (QFontInfo(font).family() == toolkit::referenceFont().family() && pointSize <= 9)
            QCOMPARE(scale, 1.0);
        if (pointSize > 9)
            QVERIFY(scale > 1.1);
        QCOMPARE(window.content()->size(), QSize(qRound(1040 * scale), qRound(740 * scale)));
        QCOMPARE(window.placedRect(window.control<QCheckBox>("CheckBox1", 2)).topLeft(),
                 QPoint(qRound(20 * scale), qRound(647 * scale)));
        // Larger than the screen, the window keeps to it and scrolls.
        const QRect available = window.screen()->availableGeometry();
        QVERIFY(available.contains(window.frameGeometry()));
        if (window.content()->height() > available.height())
            QVERIFY(window.contentScroller());

        // Every control keeps to the box the scaled table gives it, the few that grow with
        // their font (the percentage field, the popup menu, the triangle) included.
        QStringList outside;
        for (const TableRow& row : controlTable) {
            const QRect placed = window.placedRect(control(row.name, row.index));
            if (!row.growsForText && placed != toolkit::scaled(row.rect, scale))
                outside << rowName(row.name, row.index);
        }
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QLatin1String(", "))));

        QStringList overlaps;
        for (const TableRow& a : controlTable) {
            for (const TableRow& b : controlTable) {
                if (&a >= &b || qstrcmp(a.container, b.container) != 0 || a.rect.intersects(b.rect))
                    continue;
                if (window.placedRect(control(a.name, a.index))
                        .intersects(window.placedRect(control(b.name, b.index))))
                    overlaps << rowName(a.name, a.index) + QLatin1String(" overlaps ") +
                                    rowName(b.name, b.index);
            }
        }
        QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QLatin1String("; "))));

        QStringList cut;
        for (const ShownText& shown : shownTexts()) {
            QVERIFY(QFontInfo(shown.widget->font()).pointSizeF() >=
                    QFontInfo(QApplication::font()).pointSizeF());
            const QString failure = textFitFailure(shown.widget, shown.text);
            if (!failure.isEmpty())
                cut << shown.name + QLatin1String(": ") + failure;
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String("; "))));
    }

private:
    struct ShownText {
        QString name;
        QPointer<QWidget> widget;
        QString text;
    };
    // Every text the window shows, with the control that shows it.
    static QList<ShownText> shownTexts() {
        QList<ShownText> shown;
        QWidget* content = mainWindow().content();
        for (QWidget* widget : content->findChildren<QWidget*>()) {
            QString text;
            if (auto* label = qobject_cast<QLabel*>(widget))
                text = label->text();
            else if (auto* edit = qobject_cast<QLineEdit*>(widget))
                text = edit->text();
            else if (auto* button = qobject_cast<QAbstractButton*>(widget))
                text = button->text();
            else if (qobject_cast<QComboBox*>(widget) || qobject_cast<QGroupBox*>(widget) ||
                     qobject_cast<QTabBar*>(widget) || qobject_cast<QHeaderView*>(widget))
                text = QStringLiteral("(each of its texts)");
            if (text.isEmpty())
                continue;
            const QString name = widget->objectName().isEmpty()
                                     ? widget->parentWidget()->objectName() + QLatin1String("/") +
                                           QLatin1String(widget->metaObject()->className())
                                     : focusName(widget);
            shown.append({name, widget, text});
        }
        // The percentage field and the counter's text at their widest.
        shown.append({QStringLiteral("TextFieldProg at 100%"),
                      mainWindow().findChild<QLineEdit*>("TextFieldProg"), QStringLiteral("100%")});
        shown.append({QStringLiteral("StaticTextUpDown at -32768"),
                      mainWindow().findChild<QLabel*>("StaticTextUpDown"),
                      Localization::StTxt_UpDown() + QStringLiteral("-32768")});
        return shown;
    }

    // Why `text` does not fit `widget`, or nothing when it does.
    static QString textFitFailure(QWidget* widget, const QString& text) {
        const QStringList texts = textsOf(widget, text);
        if (texts.isEmpty())
            return QStringLiteral("no text to check");
        for (const QString& shown : texts) {
            const QRect room = roomFor(widget, shown);
            if (!room.isValid())
                return QStringLiteral("'%1' has no room").arg(shown);
            const QRect needed = neededFor(widget, shown, room);
            if (!room.contains(needed))
                return QStringLiteral("'%1' needs %2,%3 %4x%5 within %6,%7 %8x%9")
                    .arg(shown)
                    .arg(needed.x())
                    .arg(needed.y())
                    .arg(needed.width())
                    .arg(needed.height())
                    .arg(room.x())
                    .arg(room.y())
                    .arg(room.width())
                    .arg(room.height());
        }
        return {};
    }

    static QStringList textsOf(QWidget* widget, const QString& text) {
        QStringList texts;
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
            texts << box->title();
        } else if (auto* bar = qobject_cast<QTabBar*>(widget)) {
            for (int i = 0; i < bar->count(); ++i)
                texts << bar->tabText(i);
        } else if (auto* header = qobject_cast<QHeaderView*>(widget)) {
            for (int i = 0; i < header->count(); ++i)
                texts << header->model()->headerData(i, Qt::Horizontal).toString();
        } else {
            texts << text;
        }
        return texts;
    }

    // The rectangle, in the widget's coordinates, its style draws `text` in.
    static QRect roomFor(QWidget* widget, const QString& text) {
        QStyle* style = widget->style();
        if (auto* label = qobject_cast<QLabel*>(widget))
            return label->contentsRect();
        if (auto* check = qobject_cast<QCheckBox*>(widget)) {
            QStyleOptionButton option;
            option.initFrom(check);
            option.text = text;
            return style->subElementRect(QStyle::SE_CheckBoxContents, &option, check);
        }
        if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
            QStyleOptionButton option;
            option.initFrom(radio);
            option.text = text;
            return style->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
        }
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = text;
            return style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        }
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            QStyleOptionFrame option;
            option.initFrom(edit);
            option.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
            // Inside the style's contents, the field keeps a margin of its own (2 by 1 pixels).
            return style->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                .marginsRemoved(edit->textMargins())
                .adjusted(2, 1, -2, -1);
        }
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.currentText = text;
            return style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField,
                                         combo);
        }
        if (auto* box = qobject_cast<QGroupBox*>(widget))
            return box->rect();
        if (auto* bar = qobject_cast<QTabBar*>(widget)) {
            for (int i = 0; i < bar->count(); ++i) {
                if (bar->tabText(i) == text)
                    return bar->tabRect(i).intersected(bar->rect());
            }
        }
        if (auto* header = qobject_cast<QHeaderView*>(widget)) {
            for (int i = 0; i < header->count(); ++i) {
                if (header->model()->headerData(i, Qt::Horizontal).toString() == text)
                    return QRect(header->sectionViewportPosition(i), 0, header->sectionSize(i),
                                 header->height());
            }
        }
        return {};
    }

    // The rectangle `text` takes when drawn in `room`, by the same rules the widget follows.
    static QRect neededFor(QWidget* widget, const QString& text, const QRect& room) {
        const QFontMetrics metrics = widget->fontMetrics();
        QStyle* style = widget->style();
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
            return metrics.boundingRect(room, flags, text);
        }
        if (auto* box = qobject_cast<QGroupBox*>(widget)) {
            QStyleOptionGroupBox option;
            option.initFrom(box);
            option.text = text;
            option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            const QRect label =
                style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
            QRect textRect = metrics.boundingRect(text);
            textRect.moveTopLeft(label.topLeft());
            return textRect.united(label);
        }
        if (auto* bar = qobject_cast<QTabBar*>(widget)) {
            // The tab's text and the style's spacing around it, as the tab bar sizes a tab.
            QStyleOptionTab option;
            option.initFrom(bar);
            option.text = text;
            option.shape = bar->shape();
            const QSize content =
                metrics.size(Qt::TextShowMnemonic, text) +
                QSize(style->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, bar),
                      style->pixelMetric(QStyle::PM_TabBarTabVSpace, &option, bar));
            const QSize size = style->sizeFromContents(QStyle::CT_TabBarTab, &option, content, bar);
            return QRect(room.topLeft(),
                         QSize(size.width(), std::min(size.height(), room.height())));
        }
        if (auto* header = qobject_cast<QHeaderView*>(widget)) {
            // Room for the sort arrow as well: any heading can become the sort heading.
            QStyleOptionHeader option;
            option.initFrom(header);
            option.text = text;
            option.sortIndicator = QStyleOptionHeader::SortDown;
            const QSize size =
                style->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header);
            return QRect(room.topLeft(),
                         QSize(size.width(), std::min(size.height(), room.height())));
        }
        // Buttons and popup menus: one line, centred or at the start of the room.
        QRect needed(QPoint(), metrics.size(Qt::TextShowMnemonic, text));
        needed.moveCenter(room.center());
        if (qobject_cast<QLineEdit*>(widget))
            needed.moveRight(room.right());
        else if (!qobject_cast<QPushButton*>(widget) &&
                 !qobject_cast<toolkit::BevelButton*>(widget))
            needed.moveLeft(room.left());
        return needed;
    }
};

QTEST_MAIN(MainWindowLayout)
#include "tst_mainwindow_layout.moc"

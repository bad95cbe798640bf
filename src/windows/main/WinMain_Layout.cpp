// The main window's controls, built from the table of their places, sizes and texts.

#include "WinMain.h"

#include "common/Localization.h"
#include "toolkit/controls/bevelbutton.h"
#include "toolkit/controls/canvas.h"
#include "toolkit/controls/disclosuretriangle.h"
#include "toolkit/controls/progresswheel.h"
#include "toolkit/controls/updownarrows.h"
#include "toolkit/core/text.h"
#include "toolkit/listbox/listbox.h"
#include "toolkit/thread/thread.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTextEdit>
#include <algorithm>

namespace vitrine {
namespace {

constexpr auto L = toolkit::Window::LockLeft;
constexpr auto T = toolkit::Window::LockTop;
constexpr auto R = toolkit::Window::LockRight;
constexpr auto B = toolkit::Window::LockBottom;

QString firstSentence(const QString& text) {
    const QString flat = toolkit::withLineBreaks(text).section(QLatin1Char('\n'), 0, 0);
    const qsizetype end = flat.indexOf(QLatin1Char('.'));
    return end > 0 ? flat.left(end + 1) : flat;
}

} // namespace

WinMain::RadioButton1::RadioButton1(int index, QWidget* parent)
    : QRadioButton(parent)
    , m_index(index) {
    setObjectName(QStringLiteral("RadioButton1"));
    setProperty("Index", index);
}

WinMain::RadioButton1::RadioButton1(QWidget* parent)
    : RadioButton1(0, parent) {
    setText(Localization::RdButt1());
    setChecked(true);
    if (auto* window = qobject_cast<WinMain*>(parent ? parent->window() : nullptr)) {
        connect(this, &QRadioButton::toggled, window, [window](bool on) {
            if (on)
                window->RadioButton1_Action(0);
        });
    }
}

WinMain::CheckBox1::CheckBox1(int index, QWidget* parent)
    : QCheckBox(parent)
    , m_index(index) {
    setObjectName(QStringLiteral("CheckBox1"));
    setProperty("Index", index);
}

WinMain::CheckBox1::CheckBox1(QWidget* parent)
    : CheckBox1(0, parent) {
    setText(Localization::ChBox1());
    if (auto* window = qobject_cast<WinMain*>(parent ? parent->window() : nullptr)) {
        connect(this, &QCheckBox::toggled, window, [window] { window->CheckBox1_Action(0); });
    }
}

void WinMain::_CreateControls0() {
    // Keyboard focus follows each control's place in its container's tab order.
    struct TabStop {
        QWidget* control;
        int tabIndex;
    };
    std::vector<TabStop> tabStops;

    auto make = [&]<typename Control>(Control* control, const char* name, QRect rect, Locks locks,
                                      int tabIndex) {
        control->setObjectName(QLatin1String(name));
        place(control, rect.x(), rect.y(), rect.width(), rect.height(), locks);
        if (tabIndex > 0 && control->focusPolicy() != Qt::NoFocus)
            tabStops.push_back({control, tabIndex});
        return control;
    };
    auto staticText = [&](QWidget* parent, const char* name, QRect rect, Locks locks,
                          const QString& text, bool multiline, Qt::Alignment align) {
        auto* label = make(new QLabel(toolkit::withLineBreaks(text), parent), name, rect, locks, 0);
        label->setWordWrap(multiline);
        label->setAlignment(align | (multiline ? Qt::AlignTop : Qt::AlignVCenter));
        label->setFocusPolicy(Qt::NoFocus);
        return label;
    };
    auto textArea = [&](QWidget* parent, const char* name, QRect rect, Locks locks, int tabIndex,
                        const QString& text, bool scrollbar) {
        auto* area = new QTextEdit(parent);
        area->setReadOnly(true);
        area->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        area->setFocusPolicy(Qt::StrongFocus);
        area->setTabChangesFocus(true);
        area->setPlainText(toolkit::withLineBreaks(text));
        area->setVerticalScrollBarPolicy(scrollbar ? Qt::ScrollBarAlwaysOn
                                                   : Qt::ScrollBarAlwaysOff);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setAccessibleName(firstSentence(text));
        return make(area, name, rect, locks, tabIndex);
    };
    auto pushButton = [&](const char* name, QRect rect, Locks locks, int tabIndex,
                          const QString& caption) {
        auto* button = new QPushButton(caption, content());
        button->setAutoDefault(false);
        return make(button, name, rect, locks, tabIndex);
    };
    QWidget* window = content();
    const Qt::Alignment left = Qt::AlignLeft;

    TextAreaWinMain1 = textArea(window, "TextAreaWinMain1", {20, 14, 1000, 134}, L | T | R, 1,
                                Localization::TxtAr_WinMain1(), true);

    GroupBox1 = make(new QGroupBox(Localization::GrBoxRdButt(), window), "GroupBox1",
                     {363, 285, 282, 318}, L | T, 0);
    GroupBox1->setFocusPolicy(Qt::NoFocus);
    const QString radioCaptions[] = {Localization::RdButt1(), Localization::RdButt2(),
                                     Localization::RdButt3()};
    for (int i = 0; i < 3; ++i) {
        auto* radio = new RadioButton1(i, GroupBox1);
        radio->setText(radioCaptions[i]);
        radio->setChecked(i == 0);
        make(radio, "RadioButton1", {376, 485 + 25 * i, 258, 20}, L | T, 0);
        RadioButtons[static_cast<size_t>(i)] = radio;
        // Selection by mouse, keyboard or a screen reader all toggle the button on.
        connect(radio, &QRadioButton::toggled, this, [this, radio](bool on) {
            if (on)
                RadioButton1_Action(radio->Index());
        });
    }
    StaticTextRdButt = staticText(GroupBox1, "StaticTextRdButt", {376, 317, 258, 161}, L | T,
                                  Localization::StTxt_RdButt(), true, left);
    CanvasRadioButt =
        make(new toolkit::Canvas(GroupBox1), "CanvasRadioButt", {376, 565, 258, 22}, L | T, 0);
    CanvasRadioButt->setAccessibleName(Localization::GrBoxRdButt());

    PushButtOuvSheet =
        pushButton("PushButtOuvSheet", {571, 160, 257, 20}, T | R, 3, Localization::Btn_OuvSheet());

    ProgressBar1 =
        make(new QProgressBar(window), "ProgressBar1", {590, 231, 430, 20}, L | T | R, 0);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(10);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFocusPolicy(Qt::NoFocus);
    ProgressBar1->setAccessibleName(Localization::StTxt_ProgBar());

    Slider1 = new QSlider(Qt::Horizontal, window);
    Slider1->setRange(0, 100);
    Slider1->setValue(10);
    Slider1->setSingleStep(1);
    Slider1->setPageStep(20);
    Slider1->setTracking(true);
    Slider1->setTickPosition(QSlider::NoTicks);
    Slider1->setFocusPolicy(Qt::StrongFocus);
    Slider1->setAccessibleName(Localization::StTxt_Slider());
    make(Slider1, "Slider1", {663, 207, 284, 16}, L | T | R, 5);
    connect(Slider1, &QSlider::valueChanged, this, &WinMain::Slider1_ValueChanged);

    StaticTextSlider = staticText(window, "StaticTextSlider", {363, 203, 288, 20}, L | T,
                                  Localization::StTxt_Slider(), false, left);

    TextFieldProg = new QLineEdit(QStringLiteral("10%"), window);
    TextFieldProg->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TextFieldProg->setAccessibleName(Localization::StTxt_ProgBar());
    make(TextFieldProg, "TextFieldProg", {959, 201, 61, 22}, T | R, 7);

    ProgressWheelListe = make(new toolkit::ProgressWheel(window), "ProgressWheelListe",
                              {938, 299, 16, 16}, T | R, 0);
    ProgressWheelListe->setAccessibleName(Localization::Btn_Arreter());
    ProgressWheelListe->setVisible(false);

    TabPanel1 = make(new QTabWidget(window), "TabPanel1", {20, 288, 308, 215}, L | T, 9);
    const QStringList tabs =
        (Localization::TabPanel1_0() + QLatin1Char('\r') + Localization::TabPanel1_1())
            .split(QLatin1Char('\r'));
    for (const QString& caption : tabs) {
        auto* page = new QWidget;
        TabPanel1->addTab(page, caption); // the tab panel owns its pages
    }
    TabPanel1->setCurrentIndex(0);
    QWidget* panel1 = TabPanel1->widget(0);
    QWidget* panel2 = TabPanel1->count() > 1 ? TabPanel1->widget(1) : panel1;
    // The pages must have their place before controls can be placed on them.
    TabPanel1->setGeometry(20, 288, 308, 215);
    TabPanel1->ensurePolished();
    panel1->setGeometry(
        TabPanel1->contentsRect().adjusted(0, TabPanel1->tabBar()->sizeHint().height(), 0, 0));

    TextAreaDisclTriang = textArea(panel1, "TextAreaDisclTriang", {40, 332, 271, 23}, L | T, 1,
                                   Localization::TxtAr_TabPanel0(), false);
    DisclosureTriangle1 = make(new toolkit::DisclosureTriangle(panel1), "DisclosureTriangle1",
                               {23, 332, 18, 18}, L | T, 0);
    DisclosureTriangle1->setAccessibleName(firstSentence(Localization::TxtAr_TabPanel0()));
    connect(DisclosureTriangle1, &toolkit::DisclosureTriangle::Action, this,
            &WinMain::DisclosureTriangle1_Action);
    StaticTextTabPanel1 = staticText(panel2, "StaticTextTabPanel1", {39, 332, 271, 146}, L | T,
                                     Localization::StTxt_TabPanel1(), true, left);
    StaticTextTabPanel = staticText(window, "StaticTextTabPanel", {20, 254, 308, 31}, L | T,
                                    Localization::StTxt_TabPanel(), true, left);

    Listbox1 = new toolkit::Listbox(window);
    Listbox1->setColumnCount(3);
    Listbox1->setColumnWidths(QStringLiteral("*,*,3*"));
    Listbox1->setHasHeading(true);
    Listbox1->setInitialValue(Localization::Titre_ListBox());
    Listbox1->setAccessibleName(Localization::StTxt_BtnRemplList1());
    make(Listbox1, "Listbox1", {678, 345, 342, 322}, L | T | R | B, 11);

    ThreadRemplListe = new toolkit::Thread(this);
    ThreadRemplListe->setObjectName(QStringLiteral("ThreadRemplListe"));

    PushButtonRemplListe = pushButton("PushButtonRemplListe", {681, 297, 250, 20}, L | T | R, 12,
                                      Localization::Btn_RempListe());

    PopupMenu1 = new QComboBox(window);
    PopupMenu1->addItems(Localization::PopUpMenu_1().split(QLatin1Char('\r')));
    PopupMenu1->setCurrentIndex(0);
    make(PopupMenu1, "PopupMenu1", {20, 181, 258, 20}, L | T, 13);
    connect(PopupMenu1, &QComboBox::currentIndexChanged, this, &WinMain::PopupMenu1_Change);

    StaticTextChBox = staticText(window, "StaticTextChBox", {20, 540, 258, 53}, L | T,
                                 Localization::StTxt_ChBox(), true, left);
    const QString checkCaptions[] = {Localization::ChBox1(), Localization::ChBox2(),
                                     Localization::ChBox3()};
    for (int i = 0; i < 3; ++i) {
        auto* box = new CheckBox1(i, window);
        box->setText(checkCaptions[i]);
        box->setChecked(false);
        make(box, "CheckBox1", {20, 597 + 25 * i, 258, 20}, L | T, 15 + i);
        CheckBoxes[static_cast<size_t>(i)] = box;
        // toggled, not clicked: a screen reader's action toggles without a click.
        connect(box, &QCheckBox::toggled, this, [this, box] { CheckBox1_Action(box->Index()); });
    }

    BevelButtonOnOff = make(new toolkit::BevelButton(Localization::BevBtn_OnOff(), window),
                            "BevelButtonOnOff", {23, 698, 156, 22}, L | B, 0);
    PushButtOuvFloat = pushButton("PushButtOuvFloat", {840, 160, 174, 20}, T | R, 21,
                                  Localization::Btn_OuvFloat());
    UpDownArrows1 =
        make(new toolkit::UpDownArrows(window), "UpDownArrows1", {621, 622, 13, 23}, L | T, 0);
    UpDownArrows1->setAccessibleName(Localization::StTxt_UpDown().trimmed());
    UpDownArrows1->upButton()->setAccessibleName(QStringLiteral("+"));
    UpDownArrows1->downButton()->setAccessibleName(QStringLiteral("-"));
    connect(UpDownArrows1, &toolkit::UpDownArrows::Up, this, &WinMain::UpDownArrows1_Up);
    connect(UpDownArrows1, &toolkit::UpDownArrows::Down, this, &WinMain::UpDownArrows1_Down);
    StaticTextUpDown = staticText(window, "StaticTextUpDown", {363, 624, 246, 20}, L | T,
                                  Localization::StTxt_UpDown(), false, left);
    PushButtCreerNouvFdoc = pushButton("PushButtCreerNouvFdoc", {363, 672, 282, 20}, L | B, 24,
                                       Localization::Btn_CrerNouvDoc());
    connect(PushButtCreerNouvFdoc, &QPushButton::clicked, this,
            &WinMain::PushButtCreerNouvFdoc_Action);
    StaticTextNouvDoc = staticText(window, "StaticTextNouvDoc", {362, 699, 283, 20}, L | B,
                                   Localization::StTxt_NouvDoc(), false, left);
    StaticTextBarProgress = staticText(window, "StaticTextBarProgress", {362, 231, 216, 20}, L | T,
                                       Localization::StTxt_ProgBar(), false, left);
    StaticTextRemplList2 = staticText(window, "StaticTextRemplList2", {681, 676, 333, 47}, L | B,
                                      Localization::StTxt_BtnRemplList2(), true, left);
    StaticTextRemplList1 = staticText(window, "StaticTextRemplList1", {681, 322, 336, 20},
                                      L | T | R, Localization::StTxt_BtnRemplList1(), false, left);
    CanvasPopupMenu =
        make(new toolkit::Canvas(window), "CanvasPopupMenu", {23, 213, 255, 22}, L | T, 0);
    CanvasPopupMenu->setAccessibleName(firstSentence(Localization::PopUpMenu_1()));
    CanvasCheckBox =
        make(new toolkit::Canvas(window), "CanvasCheckBox", {297, 597, 31, 70}, L | T, 0);
    CanvasCheckBox->setAccessibleName(firstSentence(Localization::StTxt_ChBox()));
    StaticTextBarProgress2 =
        staticText(window, "StaticTextBarProgress2", {360, 254, 660, 16}, L | T | R,
                   Localization::StTxt_ProgBar2(), false, Qt::AlignHCenter);
    StaticTextBtnAct = staticText(window, "StaticTextBtnAct", {297, 160, 268, 20}, T | R,
                                  Localization::StTxt_BtnAct(), false, Qt::AlignRight);

    attachListHandlers();
    attachSecondaryWindowHandlers();

    // Window order first, each container's own stops where the container stands.
    std::stable_sort(tabStops.begin(), tabStops.end(),
                     [](const TabStop& a, const TabStop& b) { return a.tabIndex < b.tabIndex; });
    std::vector<QWidget*> order;
    auto appendStops = [&](QWidget* container) {
        for (const TabStop& stop : tabStops) {
            if (stop.control->parentWidget() == container)
                order.push_back(stop.control);
        }
    };
    std::vector<std::pair<int, QWidget*>> windowStops;
    for (const TabStop& stop : tabStops) {
        if (stop.control->parentWidget() == window)
            windowStops.emplace_back(stop.tabIndex, stop.control);
    }
    windowStops.emplace_back(2, GroupBox1);
    std::stable_sort(windowStops.begin(), windowStops.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [tabIndex, control] : windowStops) {
        if (control == GroupBox1) {
            for (RadioButton1* radio : RadioButtons)
                order.push_back(radio);
            continue;
        }
        order.push_back(control);
        if (control == TabPanel1) {
            appendStops(panel1);
            appendStops(panel2);
        }
    }
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

} // namespace vitrine

// The main window's controls, built from the table of their places, sizes and texts.

#include "WinMain.h"

#include "common/Localization.h"
#include "toolkit/controls/bevelbutton.h"
#include "toolkit/controls/canvas.h"
#include "toolkit/controls/disclosuretriangle.h"
#include "toolkit/controls/progresswheel.h"
#include "toolkit/controls/updownarrows.h"
#include "toolkit/core/text.h"
#include "toolkit/core/textarea.h"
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
#include <functional>
#include <map>
#include <type_traits>
#include <vector>

namespace vitrine {
namespace {

constexpr auto L = toolkit::Window::LockLeft;
constexpr auto T = toolkit::Window::LockTop;
constexpr auto R = toolkit::Window::LockRight;
constexpr auto B = toolkit::Window::LockBottom;

// A text's first sentence (up to its first full stop on its first line): enough to name a
// control for a screen reader without reading it the whole paragraph.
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

void WinMain::CreateControls0_() {
    QWidget* window = content();
    // Each container's controls with their TabIndex; the focus chain is built from them once
    // every control exists.
    std::map<QWidget*, std::vector<std::pair<int, QWidget*>>> tabStops;

    // A control at its place from the table. A box too small for its text at this platform's
    // font keeps its place and grows to the right and downwards into the free space beside it
    // (labels have been fitted as they were made).
    auto make = [&]<typename Control>(Control* control, const char* name, QRect rect, Locks locks,
                                      int tabIndex) {
        control->setObjectName(QLatin1String(name));
        if constexpr (!std::is_same_v<Control, QLabel>)
            rect.setSize(toolkit::sizeShowingAllText(control, rect.size()));
        place(control, rect.x(), rect.y(), rect.width(), rect.height(), locks);
        if (tabIndex > 0)
            tabStops[control->parentWidget()].emplace_back(tabIndex, control);
        return control;
    };
    auto staticText = [&](QWidget* parent, const char* name, QRect rect, Locks locks, int tabIndex,
                          const QString& text, bool multiline, Qt::Alignment align) {
        auto* label = new QLabel(parent);
        // Plain text: a translation holding '<' must not turn into markup.
        label->setTextFormat(Qt::PlainText);
        label->setText(toolkit::withLineBreaks(text));
        label->setFocusPolicy(Qt::NoFocus);
        label->setWordWrap(multiline);
        // A one-line text longer than its box at this platform's font goes on to a second line
        // rather than being cut.
        rect.setSize(toolkit::fitLabel(label, rect.size()));
        label->setAlignment(align | (label->wordWrap() ? Qt::AlignTop : Qt::AlignVCenter));
        return make(label, name, rect, locks, tabIndex);
    };
    auto textArea = [&](QWidget* parent, const char* name, QRect rect, Locks locks, int tabIndex,
                        const QString& text, bool scrollbar) {
        auto* area = new toolkit::TextArea(parent);
        area->setReadOnly(true);
        area->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        area->setFocusPolicy(Qt::StrongFocus);
        area->setTabChangesFocus(true);
        area->setVerticalScrollBarPolicy(scrollbar ? Qt::ScrollBarAlwaysOn
                                                   : Qt::ScrollBarAlwaysOff);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setPlainText(toolkit::withLineBreaks(text));
        area->setAccessibleName(firstSentence(text));
        return make(area, name, rect, locks, tabIndex);
    };
    auto pushButton = [&](const char* name, QRect rect, Locks locks, int tabIndex,
                          const QString& caption) {
        auto* button = new QPushButton(caption, window);
        button->setAutoDefault(false);
        return make(button, name, rect, locks, tabIndex);
    };
    // A control without a caption of its own is named, for screen readers, by the text that
    // explains it; the label's text itself stays its own name.
    auto explains = [](QLabel* label, QWidget* control) {
        control->setAccessibleName(label->text());
        label->setBuddy(control);
    };
    const Qt::Alignment left = Qt::AlignLeft;

    TextAreaWinMain1 = textArea(window, "TextAreaWinMain1", {20, 14, 1000, 134}, L | T | R, 1,
                                Localization::TxtAr_WinMain1(), true);

    GroupBox1 = make(new QGroupBox(Localization::GrBoxRdButt(), window), "GroupBox1",
                     {363, 285, 282, 318}, L | T, 2);
    GroupBox1->setFocusPolicy(Qt::NoFocus);
    const QString radioCaptions[] = {Localization::RdButt1(), Localization::RdButt2(),
                                     Localization::RdButt3()};
    for (int i = 0; i < 3; ++i) {
        auto* radio = new RadioButton1(i, GroupBox1);
        radio->setText(radioCaptions[i]);
        radio->setChecked(i == 0);
        make(radio, "RadioButton1", {376, 485 + 25 * i, 258, 20}, L | T, 1 + i);
        RadioButtons[static_cast<size_t>(i)] = radio;
        // Selection by mouse, keyboard or a screen reader all toggle the button on.
        connect(radio, &QRadioButton::toggled, this, [this, radio](bool on) {
            if (on)
                RadioButton1_Action(radio->Index());
        });
    }
    StaticTextRdButt = staticText(GroupBox1, "StaticTextRdButt", {376, 317, 258, 161}, L | T, 0,
                                  Localization::StTxt_RdButt(), true, left);
    CanvasRadioButt =
        make(new toolkit::Canvas(GroupBox1), "CanvasRadioButt", {376, 565, 258, 22}, L | T, 4);
    CanvasRadioButt->setAccessibleName(GroupBox1->title());

    PushButtOuvSheet =
        pushButton("PushButtOuvSheet", {571, 160, 257, 20}, T | R, 3, Localization::Btn_OuvSheet());

    ProgressBar1 = new QProgressBar(window);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(10);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFocusPolicy(Qt::NoFocus);
    make(ProgressBar1, "ProgressBar1", {590, 231, 430, 20}, L | T | R, 0);

    Slider1 = new QSlider(Qt::Horizontal, window);
    Slider1->setRange(0, 100);
    Slider1->setValue(10);
    Slider1->setSingleStep(1);
    Slider1->setPageStep(20);
    Slider1->setTracking(true);
    Slider1->setTickPosition(QSlider::NoTicks);
    Slider1->setFocusPolicy(Qt::StrongFocus);
    make(Slider1, "Slider1", {663, 207, 284, 16}, L | T | R, 5);
    connect(Slider1, &QSlider::valueChanged, this, &WinMain::Slider1_ValueChanged);

    StaticTextSlider = staticText(window, "StaticTextSlider", {363, 203, 288, 20}, L | T, 6,
                                  Localization::StTxt_Slider(), false, left);
    explains(StaticTextSlider, Slider1);

    TextFieldProg = new QLineEdit(QStringLiteral("10%"), window);
    TextFieldProg->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    make(TextFieldProg, "TextFieldProg", {959, 201, 61, 22}, T | R, 7);

    ProgressWheelListe = make(new toolkit::ProgressWheel(window), "ProgressWheelListe",
                              {938, 299, 16, 16}, T | R, 8);
    ProgressWheelListe->setVisible(false);

    TabPanel1 = make(new QTabWidget(window), "TabPanel1", {20, 288, 308, 215}, L | T, 9);
    const QStringList tabs =
        (Localization::TabPanel1_0() + QLatin1Char('\r') + Localization::TabPanel1_1())
            .split(QLatin1Char('\r'));
    for (const QString& caption : tabs)
        TabPanel1->addTab(new QWidget, caption); // the tab panel owns its pages
    TabPanel1->setCurrentIndex(0);
    // The pages get their place inside the tab panel only once it is shown; the window places
    // their controls again then.
    QWidget* panel1 = TabPanel1->widget(0);
    QWidget* panel2 = TabPanel1->count() > 1 ? TabPanel1->widget(1) : panel1;

    TextAreaDisclTriang = textArea(panel1, "TextAreaDisclTriang", {40, 332, 271, 23}, L | T, 1,
                                   Localization::TxtAr_TabPanel0(), false);
    DisclosureTriangle1 = make(new toolkit::DisclosureTriangle(panel1), "DisclosureTriangle1",
                               {23, 332, 18, 18}, L | T, 2);
    DisclosureTriangle1->setAccessibleName(TextAreaDisclTriang->accessibleName());
    connect(DisclosureTriangle1, &toolkit::DisclosureTriangle::Action, this,
            &WinMain::DisclosureTriangle1_Action);
    StaticTextTabPanel1 = staticText(panel2, "StaticTextTabPanel1", {39, 332, 271, 146}, L | T, 0,
                                     Localization::StTxt_TabPanel1(), true, left);
    StaticTextTabPanel = staticText(window, "StaticTextTabPanel", {20, 254, 308, 31}, L | T, 10,
                                    Localization::StTxt_TabPanel(), true, left);
    explains(StaticTextTabPanel, TabPanel1);

    Listbox1 = new toolkit::Listbox(window);
    Listbox1->setColumnCount(3);
    Listbox1->setColumnWidths(QStringLiteral("*,*,3*"));
    Listbox1->setHasHeading(true);
    Listbox1->setInitialValue(Localization::Titre_ListBox());
    make(Listbox1, "Listbox1", {678, 345, 342, 322}, L | T | R | B, 11);

    ThreadRemplListe = new toolkit::Thread(this);
    ThreadRemplListe->setObjectName(QStringLiteral("ThreadRemplListe"));

    PushButtonRemplListe = pushButton("PushButtonRemplListe", {681, 297, 250, 20}, L | T | R, 12,
                                      Localization::Btn_RempListe());
    // The wheel turns beside the button while the list fills.
    ProgressWheelListe->setAccessibleName(PushButtonRemplListe->text());

    PopupMenu1 = new QComboBox(window);
    PopupMenu1->addItems(Localization::PopUpMenu_1().split(QLatin1Char('\r')));
    PopupMenu1->setCurrentIndex(0);
    make(PopupMenu1, "PopupMenu1", {20, 181, 258, 20}, L | T, 13);
    connect(PopupMenu1, &QComboBox::currentIndexChanged, this, &WinMain::PopupMenu1_Change);

    StaticTextChBox = staticText(window, "StaticTextChBox", {20, 540, 258, 53}, L | T, 14,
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
                            "BevelButtonOnOff", {23, 698, 156, 22}, L | B, 19);
    PushButtOuvFloat = pushButton("PushButtOuvFloat", {840, 160, 174, 20}, T | R, 21,
                                  Localization::Btn_OuvFloat());
    UpDownArrows1 =
        make(new toolkit::UpDownArrows(window), "UpDownArrows1", {621, 622, 13, 23}, L | T, 22);
    UpDownArrows1->upButton()->setAccessibleName(QStringLiteral("+"));
    UpDownArrows1->downButton()->setAccessibleName(QStringLiteral("-"));
    connect(UpDownArrows1, &toolkit::UpDownArrows::Up, this, &WinMain::UpDownArrows1_Up);
    connect(UpDownArrows1, &toolkit::UpDownArrows::Down, this, &WinMain::UpDownArrows1_Down);
    StaticTextUpDown = staticText(window, "StaticTextUpDown", {363, 624, 246, 20}, L | T, 23,
                                  Localization::StTxt_UpDown(), false, left);
    // Named by the text alone: the counter the label shows after it changes.
    UpDownArrows1->setAccessibleName(StaticTextUpDown->text().trimmed());
    StaticTextUpDown->setBuddy(UpDownArrows1);
    PushButtCreerNouvFdoc = pushButton("PushButtCreerNouvFdoc", {363, 672, 282, 20}, L | B, 24,
                                       Localization::Btn_CrerNouvDoc());
    connect(PushButtCreerNouvFdoc, &QPushButton::clicked, this,
            &WinMain::PushButtCreerNouvFdoc_Action);
    StaticTextNouvDoc = staticText(window, "StaticTextNouvDoc", {362, 699, 283, 20}, L | B, 25,
                                   Localization::StTxt_NouvDoc(), false, left);
    StaticTextBarProgress = staticText(window, "StaticTextBarProgress", {362, 231, 216, 20}, L | T,
                                       26, Localization::StTxt_ProgBar(), false, left);
    explains(StaticTextBarProgress, ProgressBar1);
    // The percentage the bar stands at.
    TextFieldProg->setAccessibleName(StaticTextBarProgress->text());
    StaticTextRemplList2 = staticText(window, "StaticTextRemplList2", {681, 676, 333, 47}, L | B,
                                      27, Localization::StTxt_BtnRemplList2(), true, left);
    StaticTextRemplList1 =
        staticText(window, "StaticTextRemplList1", {681, 322, 336, 20}, L | T | R, 28,
                   Localization::StTxt_BtnRemplList1(), false, left);
    explains(StaticTextRemplList1, Listbox1);
    CanvasPopupMenu =
        make(new toolkit::Canvas(window), "CanvasPopupMenu", {23, 213, 255, 22}, L | T, 29);
    CanvasPopupMenu->setAccessibleName(firstSentence(Localization::PopUpMenu_1()));
    CanvasCheckBox =
        make(new toolkit::Canvas(window), "CanvasCheckBox", {297, 597, 31, 70}, L | T, 30);
    CanvasCheckBox->setAccessibleName(firstSentence(Localization::StTxt_ChBox()));
    // Meant to be smaller than the other texts; this platform's default size is the floor, so
    // it keeps the default and wraps onto a second line instead.
    StaticTextBarProgress2 =
        staticText(window, "StaticTextBarProgress2", {360, 254, 660, 16}, L | T | R, 31,
                   Localization::StTxt_ProgBar2(), false, Qt::AlignHCenter);
    StaticTextBtnAct = staticText(window, "StaticTextBtnAct", {297, 160, 268, 20}, T | R, 32,
                                  Localization::StTxt_BtnAct(), false, Qt::AlignRight);

    attachListHandlers();
    attachSecondaryWindowHandlers();

    // Keyboard focus: each container's controls in TabIndex order, a container's own controls
    // where the container stands in its parent's order.
    std::vector<QWidget*> chain;
    std::function<void(QWidget*)> follow = [&](QWidget* container) {
        auto stops = tabStops.find(container);
        if (stops == tabStops.end())
            return;
        std::stable_sort(stops->second.begin(), stops->second.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [tabIndex, control] : stops->second) {
            if (control->focusPolicy() & Qt::TabFocus)
                chain.push_back(control);
            if (control == TabPanel1) {
                follow(panel1);
                if (panel2 != panel1)
                    follow(panel2);
            } else {
                follow(control);
            }
        }
    };
    follow(window);
    for (size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

} // namespace vitrine

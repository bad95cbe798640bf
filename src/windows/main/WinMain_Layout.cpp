// The main window's controls: the table of their places, texts and settings, and the short
// builders that read it. Event wiring lives with each concern, not here.

#include "WinMain.h"

#include "common/Localization.h"
#include "common/Logo.h"
#include "toolkit/controls/bevelbutton.h"
#include "toolkit/controls/canvas.h"
#include "toolkit/controls/disclosuretriangle.h"
#include "toolkit/controls/popupmenu.h"
#include "toolkit/controls/progresswheel.h"
#include "toolkit/controls/tabpanel.h"
#include "toolkit/controls/updownarrows.h"
#include "toolkit/core/fontscale.h"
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
#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace vitrine {
namespace {

using Key = Localization::Key;
using Locks = toolkit::Window::Locks;

// The kinds of control, each with the few settings its rows differ in.
namespace kind {
struct TextArea {
    bool scrollBar;
};
struct GroupBox {};
struct RadioButton {
    int index; // its member of the RadioButtons array
    bool checked;
};
struct Label {
    bool multiline;
    Qt::Alignment align = Qt::AlignLeft;
};
struct Canvas {};
struct PushButton {};
struct ProgressBar {
    int maximum;
    int value;
};
struct Slider {
    int maximum;
    int value;
    int pageStep;
};
struct TextField {
    const char* text;
};
struct ProgressWheel {};
struct TabPanel {};
struct TabPage {}; // a page of the tab panel named as its container; the text is its tab's
struct DisclosureTriangle {};
struct Listbox {
    int columns;
    const char* columnWidths;
};
struct PopupMenu {}; // its rows are the lines of its text
struct CheckBox {
    int index; // its member of the CheckBoxes array
};
struct BevelButton {};
struct UpDownArrows {};
} // namespace kind

using Kind = std::variant<kind::TextArea, kind::GroupBox, kind::RadioButton, kind::Label,
                          kind::Canvas, kind::PushButton, kind::ProgressBar, kind::Slider,
                          kind::TextField, kind::ProgressWheel, kind::TabPanel, kind::TabPage,
                          kind::DisclosureTriangle, kind::Listbox, kind::PopupMenu, kind::CheckBox,
                          kind::BevelButton, kind::UpDownArrows>;

// Where the window keeps a built control: the member of that row, to set once built and to read.
struct Member {
    void (*set)(WinMain&, QWidget*) = nullptr;
    QWidget* (*get)(const WinMain&) = nullptr;
};

// One control of the main window. Rectangles are in content-area pixels at the reference font,
// whatever the container; a TabIndex of 0 leaves the control out of the keyboard order.
struct Row {
    const char* name;
    Kind kind;
    QRect rect;
    Locks locks;
    const char* container; // the row that holds it; none: the window itself
    int tabIndex;
    std::optional<Key> text; // the catalogue key of its text
    Member member;
    // What a screen reader says to explain it: the catalogue texts the window shows beside it,
    // one after the other.
    std::vector<Key> description = {};
};

constexpr auto L = toolkit::Window::LockLeft;
constexpr auto T = toolkit::Window::LockTop;
constexpr auto R = toolkit::Window::LockRight;
constexpr auto B = toolkit::Window::LockBottom;
constexpr std::nullopt_t noText = std::nullopt;
using W = WinMain;

// The builders, one per kind: each makes its control in `parent` with its text and settings.
// A label fits its rectangle to its text itself; the other controls are fitted once made.
QWidget* make(const kind::TextArea& settings, QWidget* parent, const QString& text, QRect&) {
    auto* area = new toolkit::TextArea(parent);
    area->setReadOnly(true);
    area->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    area->setFocusPolicy(Qt::StrongFocus);
    area->setTabChangesFocus(true);
    area->setVerticalScrollBarPolicy(settings.scrollBar ? Qt::ScrollBarAlwaysOn
                                                        : Qt::ScrollBarAlwaysOff);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setPlainTextWithLogos(area, toolkit::withLineBreaks(text));
    area->setAccessibleName(toolkit::firstSentence(text));
    return area;
}

QWidget* make(const kind::GroupBox&, QWidget* parent, const QString& text, QRect&) {
    auto* box = new QGroupBox(text, parent);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QWidget* make(const kind::RadioButton& settings, QWidget* parent, const QString& text, QRect&) {
    auto* radio = new WinMain::RadioButton1(settings.index, parent);
    radio->setText(text);
    radio->setChecked(settings.checked);
    return radio;
}

QWidget* make(const kind::Label& settings, QWidget* parent, const QString& text, QRect& rect) {
    auto* label = new QLabel(parent);
    // Plain text: a translation holding '<' must not turn into markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(toolkit::withLineBreaks(text));
    label->setFocusPolicy(Qt::NoFocus);
    label->setWordWrap(settings.multiline);
    // A one-line text longer than its box at this platform's font goes on to a second line
    // rather than being cut.
    rect.setSize(toolkit::fitLabel(label, rect.size()));
    label->setAlignment(settings.align | (label->wordWrap() ? Qt::AlignTop : Qt::AlignVCenter));
    return label;
}

QWidget* make(const kind::Canvas&, QWidget* parent, const QString&, QRect&) {
    return new toolkit::Canvas(parent);
}

QWidget* make(const kind::PushButton&, QWidget* parent, const QString& text, QRect&) {
    auto* button = new QPushButton(text, parent);
    button->setAutoDefault(false);
    return button;
}

QWidget* make(const kind::ProgressBar& settings, QWidget* parent, const QString&, QRect&) {
    auto* bar = new QProgressBar(parent);
    bar->setRange(0, settings.maximum);
    bar->setValue(settings.value);
    bar->setTextVisible(false);
    bar->setFocusPolicy(Qt::NoFocus);
    return bar;
}

QWidget* make(const kind::Slider& settings, QWidget* parent, const QString&, QRect&) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setRange(0, settings.maximum);
    slider->setValue(settings.value);
    slider->setSingleStep(1);
    slider->setPageStep(settings.pageStep);
    slider->setTracking(true);
    slider->setTickPosition(QSlider::NoTicks);
    slider->setFocusPolicy(Qt::StrongFocus);
    return slider;
}

QWidget* make(const kind::TextField& settings, QWidget* parent, const QString&, QRect&) {
    auto* field = new QLineEdit(QString::fromUtf8(settings.text), parent);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return field;
}

QWidget* make(const kind::ProgressWheel&, QWidget* parent, const QString&, QRect&) {
    auto* wheel = new toolkit::ProgressWheel(parent);
    wheel->setVisible(false); // turns only while the list fills
    return wheel;
}

QWidget* make(const kind::TabPanel&, QWidget* parent, const QString&, QRect&) {
    return new toolkit::TabPanel(parent);
}

QWidget* make(const kind::TabPage&, QWidget* parent, const QString& text, QRect&) {
    auto* page = new QWidget;
    static_cast<QTabWidget*>(parent)->addTab(page, text); // the tab panel owns its pages
    return page;
}

QWidget* make(const kind::DisclosureTriangle&, QWidget* parent, const QString&, QRect&) {
    return new toolkit::DisclosureTriangle(parent);
}

QWidget* make(const kind::Listbox& settings, QWidget* parent, const QString& text, QRect&) {
    auto* list = new toolkit::Listbox(parent);
    list->setColumnCount(settings.columns);
    list->setColumnWidths(QString::fromUtf8(settings.columnWidths));
    list->setHasHeading(true);
    list->setInitialValue(text);
    return list;
}

QWidget* make(const kind::PopupMenu&, QWidget* parent, const QString& text, QRect&) {
    auto* menu = new toolkit::PopupMenu(parent);
    menu->addItems(text.split(QLatin1Char('\r')));
    menu->setCurrentIndex(0);
    return menu;
}

QWidget* make(const kind::CheckBox& settings, QWidget* parent, const QString& text, QRect&) {
    auto* box = new WinMain::CheckBox1(settings.index, parent);
    box->setText(text);
    box->setChecked(false);
    return box;
}

QWidget* make(const kind::BevelButton&, QWidget* parent, const QString& text, QRect&) {
    return new toolkit::BevelButton(text, parent);
}

QWidget* make(const kind::UpDownArrows&, QWidget* parent, const QString&, QRect&) {
    auto* arrows = new toolkit::UpDownArrows(parent);
    arrows->upButton()->setAccessibleName(QStringLiteral("+"));
    arrows->downButton()->setAccessibleName(QStringLiteral("-"));
    return arrows;
}

// The explanation a screen reader gives after a control's name: its texts, a paragraph each.
void describe(QWidget* control, const std::vector<Key>& keys) {
    QStringList texts;
    for (Key key : keys)
        texts << toolkit::withLineBreaks(Localization::lookup(key));
    if (!texts.isEmpty())
        control->setAccessibleDescription(texts.join(QLatin1Char('\n')));
}

} // namespace

// The table, nested in the window so that its rows may name the window's own members.
struct WinMain::Table {
    template <auto member> static void set(WinMain& window, QWidget* control) {
        using Pointer = std::remove_reference_t<decltype(window.*member)>;
        Q_ASSERT(dynamic_cast<Pointer>(control));
        window.*member = static_cast<Pointer>(control);
    }
    template <auto member> static QWidget* get(const WinMain& window) { return window.*member; }
    template <auto array, size_t i> static void setIn(WinMain& window, QWidget* control) {
        using Pointer = typename std::remove_reference_t<decltype(window.*array)>::value_type;
        Q_ASSERT(dynamic_cast<Pointer>(control));
        (window.*array)[i] = static_cast<Pointer>(control);
    }
    template <auto array, size_t i> static QWidget* getIn(const WinMain& window) {
        return (window.*array)[i];
    }
    template <auto member> static constexpr Member keep{&set<member>, &get<member>};
    template <auto array, size_t i>
    static constexpr Member keepIn{&setIn<array, i>, &getIn<array, i>};

    static std::span<const Row> rows();
};

std::span<const Row> WinMain::Table::rows() {
    // Rows are built in this order: within a container, a later control is drawn over an earlier
    // one.
    // clang-format off
    static const Row table[] = {
    {"TextAreaWinMain1", kind::TextArea{true}, {20, 14, 1000, 134}, L | T | R, nullptr, 1, Key::TxtAr_WinMain1, keep<&W::TextAreaWinMain1>},
    {"GroupBox1", kind::GroupBox{}, {363, 285, 282, 318}, L | T, nullptr, 2, Key::GrBoxRdButt, keep<&W::GroupBox1>},
    {"RadioButton1", kind::RadioButton{0, true}, {376, 485, 258, 20}, L | T, "GroupBox1", 1, Key::RdButt1, keepIn<&W::RadioButtons, 0>, {Key::StTxt_RdButt}},
    {"RadioButton1", kind::RadioButton{1, false}, {376, 510, 258, 20}, L | T, "GroupBox1", 2, Key::RdButt2, keepIn<&W::RadioButtons, 1>, {Key::StTxt_RdButt}},
    {"RadioButton1", kind::RadioButton{2, false}, {376, 535, 258, 20}, L | T, "GroupBox1", 3, Key::RdButt3, keepIn<&W::RadioButtons, 2>, {Key::StTxt_RdButt}},
    {"StaticTextRdButt", kind::Label{true}, {376, 317, 258, 161}, L | T, "GroupBox1", 0, Key::StTxt_RdButt, keep<&W::StaticTextRdButt>},
    {"CanvasRadioButt", kind::Canvas{}, {376, 565, 258, 22}, L | T, "GroupBox1", 4, noText, keep<&W::CanvasRadioButt>},
    {"PushButtOuvSheet", kind::PushButton{}, {571, 160, 257, 20}, T | R, nullptr, 3, Key::Btn_OuvSheet, keep<&W::PushButtOuvSheet>, {Key::StTxt_BtnAct}},
    {"ProgressBar1", kind::ProgressBar{100, 10}, {590, 231, 430, 20}, L | T | R, nullptr, 0, noText, keep<&W::ProgressBar1>, {Key::StTxt_ProgBar2}},
    {"Slider1", kind::Slider{100, 10, 20}, {663, 207, 284, 16}, L | T | R, nullptr, 5, noText, keep<&W::Slider1>, {Key::StTxt_Slider}},
    {"StaticTextSlider", kind::Label{false}, {363, 203, 288, 20}, L | T, nullptr, 6, Key::StTxt_Slider, keep<&W::StaticTextSlider>},
    {"TextFieldProg", kind::TextField{"10%"}, {959, 201, 61, 22}, T | R, nullptr, 7, noText, keep<&W::TextFieldProg>},
    {"ProgressWheelListe", kind::ProgressWheel{}, {938, 299, 16, 16}, T | R, nullptr, 8, noText, keep<&W::ProgressWheelListe>},
    {"TabPanel1", kind::TabPanel{}, {20, 288, 308, 215}, L | T, nullptr, 9, noText, keep<&W::TabPanel1>, {Key::StTxt_TabPanel}},
    {"TabPanel1.0", kind::TabPage{}, {}, {}, "TabPanel1", 0, Key::TabPanel1_0, {}},
    {"TabPanel1.1", kind::TabPage{}, {}, {}, "TabPanel1", 0, Key::TabPanel1_1, {}},
    {"TextAreaDisclTriang", kind::TextArea{false}, {40, 332, 271, 23}, L | T, "TabPanel1.0", 1, Key::TxtAr_TabPanel0, keep<&W::TextAreaDisclTriang>},
    {"DisclosureTriangle1", kind::DisclosureTriangle{}, {23, 332, 18, 18}, L | T, "TabPanel1.0", 2, noText, keep<&W::DisclosureTriangle1>, {Key::TxtAr_TabPanel0}},
    {"StaticTextTabPanel1", kind::Label{true}, {39, 332, 271, 146}, L | T, "TabPanel1.1", 0, Key::StTxt_TabPanel1, keep<&W::StaticTextTabPanel1>},
    {"StaticTextTabPanel", kind::Label{true}, {20, 254, 308, 31}, L | T, nullptr, 10, Key::StTxt_TabPanel, keep<&W::StaticTextTabPanel>},
    {"Listbox1", kind::Listbox{3, "*,*,3*"}, {678, 345, 342, 322}, L | T | R | B, nullptr, 11, Key::Titre_ListBox, keep<&W::Listbox1>, {Key::StTxt_BtnRemplList1, Key::StTxt_BtnRemplList2}},
    {"PushButtonRemplListe", kind::PushButton{}, {681, 297, 250, 20}, L | T | R, nullptr, 12, Key::Btn_RempListe, keep<&W::PushButtonRemplListe>, {Key::StTxt_BtnRemplList2}},
    {"PopupMenu1", kind::PopupMenu{}, {20, 181, 258, 20}, L | T, nullptr, 13, Key::PopUpMenu_1, keep<&W::PopupMenu1>},
    {"StaticTextChBox", kind::Label{true}, {20, 540, 258, 53}, L | T, nullptr, 14, Key::StTxt_ChBox, keep<&W::StaticTextChBox>},
    {"CheckBox1", kind::CheckBox{0}, {20, 597, 258, 20}, L | T, nullptr, 15, Key::ChBox1, keepIn<&W::CheckBoxes, 0>, {Key::StTxt_ChBox}},
    {"CheckBox1", kind::CheckBox{1}, {20, 622, 258, 20}, L | T, nullptr, 16, Key::ChBox2, keepIn<&W::CheckBoxes, 1>, {Key::StTxt_ChBox}},
    {"CheckBox1", kind::CheckBox{2}, {20, 647, 258, 20}, L | T, nullptr, 17, Key::ChBox3, keepIn<&W::CheckBoxes, 2>, {Key::StTxt_ChBox}},
    {"BevelButtonOnOff", kind::BevelButton{}, {23, 698, 156, 22}, L | B, nullptr, 19, Key::BevBtn_OnOff, keep<&W::BevelButtonOnOff>, {Key::TxtAr_WinDraw1}},
    {"PushButtOuvFloat", kind::PushButton{}, {840, 160, 174, 20}, T | R, nullptr, 21, Key::Btn_OuvFloat, keep<&W::PushButtOuvFloat>, {Key::StTxt_BtnAct}},
    {"UpDownArrows1", kind::UpDownArrows{}, {621, 622, 13, 23}, L | T, nullptr, 22, noText, keep<&W::UpDownArrows1>, {Key::StTxt_UpDown}},
    {"StaticTextUpDown", kind::Label{false}, {363, 624, 246, 20}, L | T, nullptr, 23, Key::StTxt_UpDown, keep<&W::StaticTextUpDown>},
    {"PushButtCreerNouvFdoc", kind::PushButton{}, {363, 672, 282, 20}, L | B, nullptr, 24, Key::Btn_CrerNouvDoc, keep<&W::PushButtCreerNouvFdoc>, {Key::StTxt_NouvDoc}},
    {"StaticTextNouvDoc", kind::Label{false}, {362, 699, 283, 20}, L | B, nullptr, 25, Key::StTxt_NouvDoc, keep<&W::StaticTextNouvDoc>},
    {"StaticTextBarProgress", kind::Label{false}, {362, 231, 216, 20}, L | T, nullptr, 26, Key::StTxt_ProgBar, keep<&W::StaticTextBarProgress>},
    {"StaticTextRemplList2", kind::Label{true}, {681, 676, 333, 47}, L | B, nullptr, 27, Key::StTxt_BtnRemplList2, keep<&W::StaticTextRemplList2>},
    {"StaticTextRemplList1", kind::Label{false}, {681, 322, 336, 20}, L | T | R, nullptr, 28, Key::StTxt_BtnRemplList1, keep<&W::StaticTextRemplList1>},
    {"CanvasPopupMenu", kind::Canvas{}, {23, 213, 255, 22}, L | T, nullptr, 29, noText, keep<&W::CanvasPopupMenu>},
    {"CanvasCheckBox", kind::Canvas{}, {297, 597, 31, 70}, L | T, nullptr, 30, noText, keep<&W::CanvasCheckBox>},
    // Meant to be smaller than the other texts; this platform's default size is the floor, so
    // it keeps the default and wraps onto a second line instead.
    {"StaticTextBarProgress2", kind::Label{false, Qt::AlignHCenter}, {360, 254, 660, 16}, L | T | R, nullptr, 31, Key::StTxt_ProgBar2, keep<&W::StaticTextBarProgress2>},
    {"StaticTextBtnAct", kind::Label{false, Qt::AlignRight}, {297, 160, 268, 20}, T | R, nullptr, 32, Key::StTxt_BtnAct, keep<&W::StaticTextBtnAct>},
    };
    // clang-format on
    return table;
}

WinMain::RadioButton1::RadioButton1(int index, QWidget* parent)
    : QRadioButton(parent)
    , m_index(index) {
    setObjectName(QStringLiteral("RadioButton1"));
    setProperty("Index", index);
}

WinMain::CheckBox1::CheckBox1(int index, QWidget* parent)
    : QCheckBox(parent)
    , m_index(index) {
    setObjectName(QStringLiteral("CheckBox1"));
    setProperty("Index", index);
}

void WinMain::CreateControls0_() {
    std::map<std::string_view, QWidget*> built;
    // A larger font makes the whole window larger, so that grown boxes do not run into each other.
    const qreal scale = toolkit::layoutScale();
    for (const Row& row : Table::rows()) {
        QWidget* parent = row.container ? built.at(row.container) : content();
        const QString text = row.text ? Localization::lookup(*row.text) : QString();
        QRect rect = toolkit::scaled(row.rect, scale);
        QWidget* control = std::visit(
            [&](const auto& settings) { return make(settings, parent, text, rect); }, row.kind);
        built[row.name] = control;
        if (row.member.set)
            row.member.set(*this, control);
        if (rect.isNull())
            continue; // a tab page: its panel places it
        control->setObjectName(QLatin1String(row.name));
        // A box too small for its text at this platform's font keeps its place and grows to the
        // right and downwards into the free space beside it.
        if (!qobject_cast<QLabel*>(control))
            rect.setSize(toolkit::sizeShowingAllText(control, rect.size()));
        place(control, rect.x(), rect.y(), rect.width(), rect.height(), row.locks, row.tabIndex);
        describe(control, row.description);
    }

    ThreadRemplListe = new toolkit::Thread(this);
    ThreadRemplListe->setObjectName(QStringLiteral("ThreadRemplListe"));

    nameForScreenReaders();
}

QWidget* WinMain::controlNamed(QAnyStringView name, int index) const {
    // The members of an array share their row's name, in the table's order.
    int seen = 0;
    for (const Row& row : Table::rows()) {
        if (row.member.get && QAnyStringView::equal(name, QLatin1StringView(row.name)) &&
            seen++ == index)
            return row.member.get(*this);
    }
    return nullptr;
}

void WinMain::nameForScreenReaders() {
    // A control without a caption of its own is named by the text that explains it; the
    // label's text itself stays its own name.
    const std::pair<QLabel*, QWidget*> explained[] = {{StaticTextSlider, Slider1},
                                                      {StaticTextTabPanel, TabPanel1},
                                                      {StaticTextBarProgress, ProgressBar1},
                                                      {StaticTextRemplList1, Listbox1}};
    for (const auto& [label, control] : explained) {
        control->setAccessibleName(label->text());
        label->setBuddy(control);
    }
    // A swatch is named by its colour and explained by the control it shows the choice of.
    CanvasRadioButt->setAccessibleDescription(GroupBox1->title());
    DisclosureTriangle1->setAccessibleName(TextAreaDisclTriang->accessibleName());
    // The wheel turns beside the button while the list fills.
    ProgressWheelListe->setAccessibleName(PushButtonRemplListe->text());
    // The percentage the bar stands at: a name of its own, the bar's sentence would say it is the
    // bar.
    TextFieldProg->setAccessibleName(Localization::Program::PercentValue());
    // Named by the text alone: the counter the label shows after it changes.
    UpDownArrows1->setAccessibleName(StaticTextUpDown->text().trimmed());
    StaticTextUpDown->setBuddy(UpDownArrows1);
    CanvasPopupMenu->setAccessibleDescription(toolkit::firstSentence(Localization::PopUpMenu_1()));
    CanvasCheckBox->setAccessibleDescription(toolkit::firstSentence(Localization::StTxt_ChBox()));
    nameSwatches();
}

} // namespace vitrine

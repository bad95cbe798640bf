// The main window's controls: the table of their places, texts and settings, read by the
// windows' table builders (ControlTable.cpp). Event wiring lives with each concern, not here.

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

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTextEdit>

namespace vitrine {

// The table, nested in the window so that its rows may name the window's own members.
struct WinMain::Table {
    static std::span<const table::Row> rows();
};

namespace {
using namespace table::shorthand;
using W = WinMain;
} // namespace

std::span<const table::Row> WinMain::Table::rows() {
    // Rows are built in this order: within a container, a later control is drawn over an earlier
    // one.
    // clang-format off
    static const Row rows[] = {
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
    return rows;
}

void WinMain::CreateControls0_() {
    table::build(*this, Table::rows(), table::Fit::GrowToText);

    ThreadRemplListe = new toolkit::Thread(this);
    ThreadRemplListe->setObjectName(QStringLiteral("ThreadRemplListe"));

    nameForScreenReaders();
}

QWidget* WinMain::controlNamed(QAnyStringView name, int index) const {
    // The members of an array share their row's name, in the table's order.
    return table::find(*this, Table::rows(), name, index);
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

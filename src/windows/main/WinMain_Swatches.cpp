// The swatches that show what the popup menu, the radio buttons and the check boxes chose.

#include "WinMain.h"

#include "app/App.h"
#include "common/Localization.h"
#include "toolkit/controls/canvas.h"

#include <QComboBox>

namespace vitrine {
namespace {

constexpr quint32 rgb(quint32 red, quint32 green, quint32 blue) {
    return (red << 16) | (green << 8) | blue;
}

// The colours the handlers can make, by name; empty for any other.
QString colourName(quint32 colour) {
    namespace Text = Localization::Program;
    switch (colour) {
    case rgb(255, 0, 0):
        return Text::ColourRed();
    case rgb(0, 255, 0):
        return Text::ColourGreen();
    case rgb(0, 0, 255):
        return Text::ColourBlue();
    case rgb(255, 255, 0):
        return Text::ColourYellow();
    case rgb(255, 0, 255):
        return Text::ColourMagenta();
    case rgb(0, 255, 255):
        return Text::ColourCyan();
    case rgb(255, 255, 255):
        return Text::ColourWhite();
    case rgb(0, 0, 0):
        return Text::ColourBlack();
    default:
        return {};
    }
}

} // namespace

void WinMain::attachSwatchHandlers() {
    connect(PopupMenu1, &QComboBox::currentIndexChanged, this, &WinMain::PopupMenu1_Change);
    // Selection by mouse, keyboard or a screen reader all toggle the button on.
    for (RadioButton1* radio : RadioButtons) {
        connect(radio, &QRadioButton::toggled, this, [this, radio](bool on) {
            if (on)
                RadioButton1_Action(radio->Index());
        });
    }
    // toggled, not clicked: a screen reader's action toggles without a click.
    for (CheckBox1* box : CheckBoxes)
        connect(box, &QCheckBox::toggled, this, [this, box] { CheckBox1_Action(box->Index()); });
}

quint32 WinMain::CanvCoul(quint32 Coul, qint16 NoComp, bool Allume) {
    const quint32 v = Allume ? 255 : 0;
    const quint32 red = (Coul >> 16) & 255;
    const quint32 green = (Coul >> 8) & 255;
    const quint32 blue = Coul & 255;
    switch (NoComp) {
    case 0:
        return rgb(v, green, blue);
    case 1:
        return rgb(red, v, blue);
    case 2:
        return rgb(red, green, v);
    default:
        App::instance().MsgBox(Localization::Program::ForgotSomething());
        return Coul;
    }
}

void WinMain::DessCanv(toolkit::Canvas* Canv, quint32 Coul) {
    toolkit::CanvasGraphics& g = Canv->Graphics();
    // The window's size, not the canvas's: drawing stays inside the canvas anyway.
    g.ClearRect(0, 0, Width(), Height());
    g.setForeColor(QColor(QRgb(Coul)));
    g.FillRect(0, 0, Width(), Height());
}

void WinMain::nameSwatches() {
    CanvasPopupMenu->setSpokenName(colourName(CoulCanvPopM));
    CanvasRadioButt->setSpokenName(colourName(CoulCanvRdBut));
    CanvasCheckBox->setSpokenName(colourName(CoulCanvChBox));
}

void WinMain::Event_Paint(QPainter& /*g*/) {
    DessCanv(CanvasPopupMenu, CoulCanvPopM);
    DessCanv(CanvasRadioButt, CoulCanvRdBut);
    DessCanv(CanvasCheckBox, CoulCanvChBox);
}

void WinMain::RadioButton1_Action(int index) {
    CoulCanvRdBut = CanvCoul(0x000000, static_cast<qint16>(index), true);
    nameSwatches();
    Refresh();
}

void WinMain::PopupMenu1_Change() {
    CoulCanvPopM = CanvCoul(0x000000, static_cast<qint16>(PopupMenu1->currentIndex()), true);
    nameSwatches();
    Refresh();
}

void WinMain::CheckBox1_Action(int index) {
    const bool value = CheckBoxes.at(static_cast<size_t>(index))->isChecked();
    CoulCanvChBox = CanvCoul(CoulCanvChBox, static_cast<qint16>(index), value);
    nameSwatches();
    Refresh();
}

} // namespace vitrine

// The slider and its bar, the disclosure triangle, and the up/down counter.

#include "WinMain.h"

#include "MainTable.h"

#include "common/Localization.h"
#include "toolkit/controls/disclosuretriangle.h"
#include "toolkit/controls/updownarrows.h"
#include "toolkit/core/fontscale.h"
#include "toolkit/core/text.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSlider>
#include <QTextEdit>

namespace vitrine {

// Links a slider, a disclosure triangle and a pair of arrows to handlers that rewrite the controls
// beside them. The slider's value goes to a bar and a percent text, the triangle picks one of two
// heights for its text area, and the arrows step UpDownNbre, which showCounter passes on to the
// label and the arrows. The controls must exist before attachValueHandlers runs, and it must run
// once only, as a second run would make each handler answer twice.
void WinMain::attachValueHandlers() {
    connect(Slider1, &QSlider::valueChanged, this, &WinMain::Slider1_ValueChanged);
    connect(DisclosureTriangle1, &toolkit::DisclosureTriangle::Action, this,
            &WinMain::DisclosureTriangle1_Action);
    connect(UpDownArrows1, &toolkit::UpDownArrows::Up, this, &WinMain::UpDownArrows1_Up);
    connect(UpDownArrows1, &toolkit::UpDownArrows::Down, this, &WinMain::UpDownArrows1_Down);
}

void WinMain::Slider1_ValueChanged() {
    const int value = Slider1->value();
    ProgressBar1->setValue(value);
    TextFieldProg->setText(QString::number(value) + QLatin1Char('%'));
}

void WinMain::DisclosureTriangle1_Action() {
    // The table's heights at the window's scale, folded never lower than its first line.
    const int designed = DisclosureTriangle1->Value() ? mainTable::triangleTextUnfolded
                                                      : mainTable::triangleTextFolded;
    // The width is the one now on screen, so it is kept as it is; only the designed height needs
    // scaling.
    const int width = TextAreaDisclTriang->width();
    const int height = toolkit::scaled(QSize(width, designed), toolkit::layoutScale()).height();
    resizeControl(TextAreaDisclTriang, width,
                  toolkit::sizeShowingAllText(TextAreaDisclTriang, QSize(width, height)).height());
}

void WinMain::UpDownArrows1_Up() {
    // The sum is an int and the cast keeps 16 bits of it, so a step up from 32767 goes round to
    // -32768.
    UpDownNbre = static_cast<qint16>(UpDownNbre + 1);
    showCounter();
}

void WinMain::UpDownArrows1_Down() {
    UpDownNbre = static_cast<qint16>(UpDownNbre - 1);
    showCounter();
}

void WinMain::showCounter() {
    StaticTextUpDown->setText(Localization::StTxt_UpDown() + QString::number(UpDownNbre));
    UpDownArrows1->setAccessibleDescription(StaticTextUpDown->text());
    UpDownArrows1->setShownValue(UpDownNbre);
}

} // namespace vitrine

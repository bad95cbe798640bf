// The main window: one header for the files of its concerns.

#pragma once

#include "toolkit/core/singleinstance.h"
#include "toolkit/core/window.h"
#include "windows/ControlTable.h"

#include <QCheckBox>
#include <QRadioButton>
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class QTabWidget;
class QTextEdit;

namespace vitrine::toolkit {
class BevelButton;
class Canvas;
class DisclosureTriangle;
class Listbox;
class ProgressWheel;
template <typename T> class Task;
class Thread;
class UpDownArrows;
} // namespace vitrine::toolkit

namespace vitrine {

// The main window: one live example of each standard control beside the text that explains it.
// One header, one source file per concern: layout (the table of controls, WinMain_Layout.cpp),
// lifecycle, swatches, value controls, list, and the buttons that open the secondary windows.
class WinMain : public toolkit::Window, public toolkit::SingleInstance<WinMain> {
    Q_OBJECT
public:
    // The open main window, made (and shown) when there is none.
    static WinMain& instance();

    // Members of the radio-button and check-box arrays, which know their index.
    using RadioButton1 = table::ArrayMember<QRadioButton>;
    using CheckBox1 = table::ArrayMember<QCheckBox>;

    // The control of that name in the window's table (member `index` of an array) if it is a T;
    // none otherwise.
    template <typename T = QWidget> T* control(QAnyStringView name, int index = 0) const {
        return dynamic_cast<T*>(controlNamed(name, index));
    }
    // The number the up/down arrows count.
    qint16 counter() const { return UpDownNbre; }
    // The body of the filling thread at another pace: `pauseMs` between rows, going on from
    // `firstRow` as if the list held that many. For tests and benchmarks that set it as the
    // thread's run handler.
    toolkit::Task<void> fillTask(int pauseMs, quint16 firstRow = 0);
    // The random letters the filling writes in a row, `n` of them.
    toolkit::Task<QString> randomTextTask(quint16 n);

    ~WinMain() override;

protected:
    void Layout() override;
    void CreateControls() override;
    // Builds the controls from the window's table (WinMain_Layout.cpp).
    void CreateControls0_();
    // Names for screen readers of the controls that have no caption of their own.
    void nameForScreenReaders();
    // Each concern attaches the handlers of its own controls.
    void attachSwatchHandlers();
    void attachValueHandlers();
    void attachListHandlers();
    void attachSecondaryWindowHandlers();
    void attachLifecycleHandlers();

    void Event_Open() override;
    void Event_Activate() override;
    bool Event_CancelClose(bool appQuitting) override;
    void Event_Close() override;
    void Event_Paint(QPainter& g) override;

private:
    // The table of controls, which keeps each built control in its member (WinMain_Layout.cpp).
    struct Table;

    WinMain();

    QWidget* controlNamed(QAnyStringView name, int index) const;

    // Counter shown beside the up/down arrows.
    qint16 UpDownNbre = 0;

    // Controls, in the order of the window's table; owned by the window through Qt's parent tree.
    QTextEdit* TextAreaWinMain1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    std::array<RadioButton1*, 3> RadioButtons{};
    QLabel* StaticTextRdButt = nullptr;
    toolkit::Canvas* CanvasRadioButt = nullptr;
    QPushButton* PushButtOuvSheet = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QSlider* Slider1 = nullptr;
    QLabel* StaticTextSlider = nullptr;
    QLineEdit* TextFieldProg = nullptr;
    toolkit::ProgressWheel* ProgressWheelListe = nullptr;
    QTabWidget* TabPanel1 = nullptr;
    QTextEdit* TextAreaDisclTriang = nullptr;
    toolkit::DisclosureTriangle* DisclosureTriangle1 = nullptr;
    QLabel* StaticTextTabPanel1 = nullptr;
    QLabel* StaticTextTabPanel = nullptr;
    toolkit::Listbox* Listbox1 = nullptr;
    QPushButton* PushButtonRemplListe = nullptr;
    QComboBox* PopupMenu1 = nullptr;
    QLabel* StaticTextChBox = nullptr;
    std::array<CheckBox1*, 3> CheckBoxes{};
    toolkit::BevelButton* BevelButtonOnOff = nullptr;
    QPushButton* PushButtOuvFloat = nullptr;
    toolkit::UpDownArrows* UpDownArrows1 = nullptr;
    QLabel* StaticTextUpDown = nullptr;
    QPushButton* PushButtCreerNouvFdoc = nullptr;
    QLabel* StaticTextNouvDoc = nullptr;
    QLabel* StaticTextBarProgress = nullptr;
    QLabel* StaticTextRemplList2 = nullptr;
    QLabel* StaticTextRemplList1 = nullptr;
    toolkit::Canvas* CanvasPopupMenu = nullptr;
    toolkit::Canvas* CanvasCheckBox = nullptr;
    QLabel* StaticTextBarProgress2 = nullptr;
    QLabel* StaticTextBtnAct = nullptr;
    // The cooperative thread that fills Listbox1 (made after the table: it has no place).
    toolkit::Thread* ThreadRemplListe = nullptr;

    // Handlers, one per event of the controls (the array handlers learn the member's index).
    void RadioButton1_Action(int index);
    void PushButtOuvSheet_Action();
    void Slider1_ValueChanged();
    void DisclosureTriangle1_Action();
    bool Listbox1_CompareRows(qint32 row1, qint32 row2, qint32 column, qint32& result);
    void Listbox1_Open();
    void PushButtonRemplListe_Action();
    // The body of ThreadRemplListe: fills Listbox1 a row at a time, `pauseMs` apart, without end,
    // from `firstRow`.
    toolkit::Task<void> ThreadRemplListe_Run(int pauseMs = 60, quint16 firstRow = 0);
    void PopupMenu1_Change();
    void CheckBox1_Action(int index);
    void BevelButtonOnOff_Action();
    // The drawer went in without the button (the window manager's close key): the button follows.
    void drawerWithdrawnByUser();
    void PushButtOuvFloat_Action();
    void UpDownArrows1_Up();
    void UpDownArrows1_Down();
    // Shows UpDownNbre after its text, and explains the arrows with it to screen readers.
    void showCounter();
    void PushButtCreerNouvFdoc_Action();

    // Colours: 24-bit RGB, 0xRRGGBB. CanvCoul gives colour Coul with its component NoComp
    // (0 red, 1 green, 2 blue) full on when Allume, off otherwise; DessCanv fills Canv with Coul.
    quint32 CanvCoul(quint32 Coul, qint16 NoComp, bool Allume);
    void DessCanv(toolkit::Canvas* Canv, quint32 Coul);
    // Names each swatch by the colour it shows, for those who cannot see it.
    void nameSwatches();
    // n random letters (A-Z, a-z), giving way after each; for ThreadRemplListe's body.
    toolkit::Task<QString> RandomTxt(quint16 n);

    // The colours the swatches show: beside the popup menu, the radio buttons, the check boxes.
    quint32 CoulCanvPopM = 0xFF0000;
    quint32 CoulCanvRdBut = 0xFF0000;
    quint32 CoulCanvChBox = 0x000000;
};

} // namespace vitrine

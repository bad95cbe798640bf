// The main window's opening, activation, closing and quitting, and the new-document button.

#include "WinMain.h"

#include "app/App.h"
#include "app/Fncts.h"
#include "app/MenuBar1.h"
#include "common/Localization.h"

#include "toolkit/listbox/listbox.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace vitrine {

void WinMain::attachLifecycleHandlers() {
    connect(PushButtCreerNouvFdoc, &QPushButton::clicked, this,
            &WinMain::PushButtCreerNouvFdoc_Action);
}

void WinMain::Event_Open() {
    UpDownNbre = 0;
    showCounter();
    Listbox1->setHeadingIndex(0);
    Listbox1->setColumnSortDirection(0, 1);
    Listbox1->setSortedColumn(0);
    Listbox1->Sort();
    // The slider's own ValueChanged brings the bar and the field along.
    Slider1->setValue(30);

    App& app = App::instance();
    app.restartDocuments();
    app.setMenusAvailable(true);
}

void WinMain::Event_Activate() {
    App::instance().windowCameForward(this, menu::MenuFprin(0)->Text());
}

bool WinMain::Event_CancelClose(bool appQuitting) {
    App& app = App::instance();
    bool proceed;
    if (appQuitting) {
        if (!app.menusAvailable())
            app.Beep();
        proceed = app.menusAvailable();
    } else {
        app.Beep();
        proceed = Fncts::MyDialogBox(Localization::Txt_Quit(), Localization::Txt_Quit2(),
                                     Localization::Btn_Quitter(), Localization::Btn_NePasQuitter(),
                                     QString(), 0) == 1;
    }
    if (proceed) {
        // Downwards, so that closing window n leaves the windows still to visit in place.
        const QString mainTitle = Title();
        for (int n = app.WindowCount() - 1; n >= 0; --n) {
            toolkit::Window* window = app.Window(n);
            if (window && window->Title() != mainTitle)
                window->Close();
        }
    }
    return !proceed;
}

void WinMain::Event_Close() {
    App::instance().Quit(0);
}

void WinMain::PushButtCreerNouvFdoc_Action() {
    App::instance().CreerNouvFdoc();
}

} // namespace vitrine

// The buttons that open the sheet, the drawer and the floating window.

#include "WinMain.h"

#include "MainTable.h"

#include "toolkit/controls/bevelbutton.h"
#include "windows/secondary/WinDrawer.h"
#include "windows/secondary/WinFloat.h"
#include "windows/secondary/WinSheet.h"

#include <QPushButton>

namespace vitrine {

void WinMain::attachSecondaryWindowHandlers() {
    connect(PushButtOuvSheet, &QPushButton::clicked, this, &WinMain::PushButtOuvSheet_Action);
    connect(BevelButtonOnOff, &toolkit::BevelButton::Action, this,
            &WinMain::BevelButtonOnOff_Action);
    connect(PushButtOuvFloat, &QPushButton::clicked, this, &WinMain::PushButtOuvFloat_Action);
}

void WinMain::PushButtOuvSheet_Action() {
    // The sheet attaches to the window whose button was pressed; it is answered later, the
    // handler does not wait for it.
    WinSheet::instance().ShowModal(this);
}

void WinMain::BevelButtonOnOff_Action() {
    WinDrawer& drawer = WinDrawer::instance();
    // The button's state changes before the drawer moves, so it is pressed exactly while the
    // drawer is out.
    if (drawer.isVisible()) {
        BevelButtonOnOff->setValue(false);
        drawer.setVisible(false);
    } else {
        connect(&drawer, &toolkit::DrawerWindow::withdrawnByUser, this,
                &WinMain::drawerWithdrawnByUser, Qt::UniqueConnection);
        BevelButtonOnOff->setValue(true);
        drawer.setLeft(0);
        drawer.ShowWithin(this, 1);
    }
}

void WinMain::drawerWithdrawnByUser() {
    BevelButtonOnOff->setValue(false);
}

void WinMain::PushButtOuvFloat_Action() {
    WinFloat& floating = WinFloat::instance(this);
    const QRect button = placedRect(PushButtOuvFloat);
    floating.setTop(Top() + button.top() + mainTable::floatingFromButton.y());
    floating.setLeft(Left() + button.left() + button.width() + mainTable::floatingFromButton.x() -
                     floating.Width());
    floating.Show();
}

} // namespace vitrine

// The main window: its single instance, its frame and size, and the order it is built in.

#include "WinMain.h"

#include "MainTable.h"

#include "app/MenuBar1.h"
#include "common/Localization.h"
#include "toolkit/core/fontscale.h"

namespace vitrine {

WinMain& WinMain::instance() {
    bool made = false;
    WinMain& window = instanceMadeBy([&made] {
        made = true;
        return new WinMain; // deletes itself once closed
    });
    // Shown once it is the instance, so that its Open already finds it as such.
    if (made)
        window.Show();
    return window;
}

WinMain::WinMain()
    : toolkit::Window(Frame::Document) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("WinMain"));
    build();
}

WinMain::~WinMain() = default;

void WinMain::Layout() {
    setMenuBarModel(&MenuBar1::instance());
    setTitle(Localization::Program::MainTitle());
    const QSize size = toolkit::scaled(mainTable::content, toolkit::layoutScale());
    setContentSize(size.width(), size.height());
    setResizeable(false);
}

void WinMain::CreateControls() {
    CreateControls0_();
    attachSwatchHandlers();
    attachValueHandlers();
    attachListHandlers();
    attachSecondaryWindowHandlers();
    attachLifecycleHandlers();
}

} // namespace vitrine

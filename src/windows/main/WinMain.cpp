#include "WinMain.h"

#include "app/MenuBar1.h"

namespace vitrine {
namespace {
QPointer<WinMain>& current() {
    static QPointer<WinMain> window;
    return window;
}
} // namespace

WinMain& WinMain::instance() {
    QPointer<WinMain>& window = current();
    if (!window || !window->isOpen()) {
        window = new WinMain; // deletes itself once closed
        window->Show();
    }
    return *window;
}

WinMain* WinMain::existing() {
    WinMain* window = current();
    return window && window->isOpen() ? window : nullptr;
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
    setTitle(QStringLiteral("Je suis une fenêtre classique"));
    setContentSize(1040, 740);
    setResizeable(false);
}

void WinMain::CreateControls() {
    _CreateControls0();
}

} // namespace vitrine

// The window's own keys: F6 round a window and its tool windows, F10 into the menu bar.

#include "window.h"

#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <vector>

namespace vitrine::toolkit {

std::vector<Window*> Window::windowRing() {
    Window* owner = this;
    while (auto* above = qobject_cast<Window*>(owner->parentWidget()))
        owner = above;
    std::vector<Window*> ring{owner};
    for (Frame frame : {Frame::Drawer, Frame::Floating}) {
        for (Window* window : owner->findChildren<Window*>(Qt::FindDirectChildrenOnly)) {
            if (window->frame() == frame && window->isVisible() && window->isOpen())
                ring.push_back(window);
        }
    }
    return ring;
}

void Window::focusNextWindow(bool forward) {
    const std::vector<Window*> ring = windowRing();
    const auto here = std::find(ring.begin(), ring.end(), this);
    if (ring.size() < 2 || here == ring.end())
        return;
    const std::size_t count = ring.size();
    const std::size_t at = std::size_t(here - ring.begin());
    Window* next = ring[forward ? (at + 1) % count : (at + count - 1) % count];
    next->raise();
    next->activateWindow();
    // Where the focus was when the window was left, or else its first stop.
    if (QWidget* focus = next->focusWidget())
        focus->setFocus(Qt::ShortcutFocusReason);
    else
        next->focusNextPrevChild(true);
}

bool Window::openFirstMenu() {
#ifdef Q_OS_MACOS
    // The menu bar there is the system's, with its own keys.
    return false;
#else
    auto* bar = qobject_cast<QMenuBar*>(menuWidget());
    if (!bar || bar->isNativeMenuBar() || !bar->isVisible())
        return false;
    for (QAction* action : bar->actions()) {
        if (action->menu() && action->isVisible() && action->isEnabled()) {
            bar->setActiveAction(action);
            // As Alt and a menu's letter do, and desktop programs on F10: on its first item,
            // so that readers say where the user is, not just the menu's name.
            QMenu* menu = action->menu();
            for (QAction* item : menu->actions()) {
                if (item->isVisible() && item->isEnabled() && !item->isSeparator()) {
                    menu->setActiveAction(item);
                    break;
                }
            }
            return true;
        }
    }
    return false;
#endif
}

} // namespace vitrine::toolkit

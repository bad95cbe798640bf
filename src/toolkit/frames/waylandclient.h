// What the program asks of a Wayland compositor beside Qt.

#pragma once

#include "popupprobe.h"

class QWindow;

namespace vitrine::toolkit::wayland {

// Names `parent` (none when null) as the parent of `window`'s toplevel at once, even while the
// window is shown. Does nothing off Wayland, or where the program was built without Qt's
// private headers.
void setToplevelParent(QWindow* window, QWindow* parent);

} // namespace vitrine::toolkit::wayland

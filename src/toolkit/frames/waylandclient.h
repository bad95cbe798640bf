// What the program asks of a Wayland compositor beside Qt.

#pragma once

#include "popupprobe.h"

class QWindow;

namespace vitrine::toolkit::wayland {

// Names `parent` (none when null) as the parent of `window`'s toplevel at once, even while the
// window is shown. Does nothing off Wayland, or where the program was built without Qt's
// private headers.
void setToplevelParent(QWindow* window, QWindow* parent);

// Asks the compositor to activate `window` with a token for the surface that has the keyboard
// and the serial that surface got it with. False when nothing was asked: off Wayland, without
// xdg-activation or Qt's private headers, or when none of the program's surfaces has the keys.
bool activateFromKeyboardFocus(QWindow* window);

} // namespace vitrine::toolkit::wayland

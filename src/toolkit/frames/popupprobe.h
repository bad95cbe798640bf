// Asking a Wayland compositor where it would put a popup beside a window.

#pragma once

#include <QPoint>
#include <QRect>
#include <QVector>

#include <optional>

class QWindow;

namespace vitrine::toolkit {

// A Wayland client never learns where its window stands on the output, but the compositor
// keeps popups on it: asked for a popup that may slide, it answers with the place it would
// give it. PopupProbe asks for invisible popups (never given a picture, so never shown and
// never taking input) beside a window and reads the compositor's answers; a place moved back
// from the one asked for means that there is no room there.
//
// Qt 6.4's Wayland plugin ignores the compositor's placement of its own popups, so the probe
// speaks the protocol itself, on an event queue of its own, through the client library Qt's
// plugin has loaded.
class PopupProbe {
public:
    // A place asked for, in the window's frame coordinates (its decorations included).
    struct Ask {
        QRect place;
        bool slideX = false;
        bool slideY = false;
    };

    // Where the compositor would put each of `asks` beside `window`, in the same coordinates;
    // nothing when the platform is not Wayland, or the compositor could not be asked, or it
    // leaves popups where they are asked for even far off the output (it keeps no popup on
    // screen, so its answers say nothing of the room).
    static std::optional<QVector<QPoint>> ask(QWindow* window, const QVector<Ask>& asks);
};

} // namespace vitrine::toolkit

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
    // What the compositor answered: how far it moved the popup from the place asked for, and
    // whether the place asked for lies wholly on an output.
    struct Answer {
        QPoint move;
        bool onOutput = false;
        bool operator==(const Answer&) const = default;
    };

    // The compositor's answer for each of `asks` beside `window`; nothing when the platform
    // is not Wayland or the compositor could not be asked. A compositor that leaves popups
    // where they are asked for, even off the output (weston), moves nothing: there the probe
    // shows a popup of one transparent pixel, taking no input, at the far corner of each
    // place, and the corner is on the output when the compositor says the popup entered one.
    static std::optional<QVector<Answer>> ask(QWindow* window, const QVector<Ask>& asks);
};

} // namespace vitrine::toolkit

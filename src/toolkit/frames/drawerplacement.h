// Where a drawer goes: the edge of its parent window it comes out of, and its place there.

#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace vitrine::toolkit {

struct DrawerPlacement {
    Qt::Edge edge; // the parent's edge the drawer stands against
    QRect rect;    // the drawer's place on the screen
    bool operator==(const DrawerPlacement&) const = default;
};

// The place of a drawer of `size` beside a parent window whose frame and content area stand at
// `parentFrame` and `parentContent` on the screen: below the frame when the drawer fits there
// on the `available` screen area, else above it, else to its right, else to its left. Along
// the bottom or top edge, `offset` counts from the content area's left; along a side, from its
// top. A drawer that fits on its edge but runs past the screen's side is moved back along the
// edge. Where it fits on no edge whole (a window nearly as large as the screen), it goes on the
// edge where least of it would be off the screen, moved back onto the screen over the window.
DrawerPlacement placeDrawer(const QRect& parentFrame, const QRect& parentContent, QSize size,
                            int offset, const QRect& available);

// What the compositor answered when asked where it would put the drawer placed right against
// the window's bottom edge, and against its right edge: whether it lies wholly on the output
// there, and how far the compositor would move it to keep it on the output (where it says).
struct EdgeRoom {
    bool fits = true;
    QPoint move;
};
struct StripRoom {
    EdgeRoom below;
    EdgeRoom right;
};

// The edge a drawer drawn inside its window's own surface (Wayland, where a program can
// neither place a window beside another nor learn where its own stands) grows the window on,
// by the drawer's height or width. With the compositor's `room`: below where the drawer fits
// there on the output, else to the right where it fits there, else the edge where it would
// be moved least (below where that is not known). Without: below while the grown window is no
// taller than the `available` screen area, else to the right while it is no wider, else below all
// the same.
Qt::Edge stripEdgeFor(QSize windowFrame, QSize drawer, QSize available,
                      const std::optional<StripRoom>& room = std::nullopt);

// The side of the drawer's own place it slides out through: the one against the parent.
Qt::Edge slideEdgeFor(Qt::Edge parentEdge);

} // namespace vitrine::toolkit

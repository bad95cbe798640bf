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

// The edge a drawer's edge code asks for: 1 below, 2 above, 3 right, 4 left (the order in
// which a drawer that prefers below tries the edges). Any other code is taken as 1.
Qt::Edge drawerEdgeFromCode(int code);

// The place of a drawer of `size` beside a parent window whose frame and content area stand at
// `parentFrame` and `parentContent` on the screen: on the `preferred` edge of the frame when
// the drawer fits there on the `available` screen area, else on the first of below, above,
// right and left where it fits. Along the bottom or top edge, `offset` counts from the content
// area's left; along a side, from its top. A drawer that fits on its edge but runs past the
// screen's side is moved back along the edge. Where it fits on no edge whole (a window nearly
// as large as the screen), it goes on the edge where most of it shows, still against the
// window: never over the window's content.
DrawerPlacement placeDrawer(const QRect& parentFrame, const QRect& parentContent, QSize size,
                            int offset, const QRect& available,
                            Qt::Edge preferred = Qt::BottomEdge);

// Where a drawer of `size` fits on no edge of a parent window whole, the parent makes room:
// the edge to clear, and the screen area left to the parent's frame, which then moves into it
// and, where it is still larger, gives up part of its view (its content scrolls). The edge is
// the one that costs the parent the least of its view; only a move costs nothing. Of edges
// that cost the same, the `preferred` one, else the first of below, above, right and left.
struct DrawerRoom {
    Qt::Edge edge;
    QRect parentArea;
    bool operator==(const DrawerRoom&) const = default;
};
DrawerRoom roomForDrawer(const QRect& parentFrame, QSize size, const QRect& available,
                         Qt::Edge preferred = Qt::BottomEdge);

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

// How a window makes room in its own surface for a drawer drawn there (Wayland, where a program
// can neither place a window beside another nor learn where its own stands): the edge of the
// strip, and how much of the strip's depth the window's content gives up (scrolling) rather
// than the window growing by it, so that the drawer stays on the output.
struct StripPlan {
    Qt::Edge edge = Qt::BottomEdge;
    int taken = 0;
    bool operator==(const StripPlan&) const = default;
};

// With the compositor's `room`: below where the drawer fits there on the output, else to the
// right where it fits there; else the edge where the content gives up least of its view for the
// part of the strip that would be off the output (the whole strip where the compositor does not
// say how far). Without: below while the grown window is no taller than the `available` screen
// area, else to the right while it is no wider, else the edge that costs the content least.
// A strip is only ever below or on the right: `preferred` the right edge, the right is tried
// first and wins a tie; any other edge leaves below first.
StripPlan stripPlanFor(QSize windowFrame, QSize drawer, QSize available,
                       const std::optional<StripRoom>& room = std::nullopt,
                       Qt::Edge preferred = Qt::BottomEdge);

// The side of the drawer's own place it slides out through: the one against the parent.
Qt::Edge slideEdgeFor(Qt::Edge parentEdge);

} // namespace vitrine::toolkit

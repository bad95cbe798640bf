// Choosing the edge a drawer comes out of.

#include "drawerplacement.h"

#include <algorithm>
#include <cstdlib>

namespace vitrine::toolkit {
namespace {

// Moves `place` along the edge (across `along` only) so it stays within `available` where it can.
QRect keptAlong(QRect place, const QRect& available, Qt::Orientation along) {
    // The near edge is checked last and so wins: a rectangle larger than the available area ends
    // up flush with its left or top and runs off the other side.
    if (along == Qt::Horizontal) {
        if (place.right() > available.right())
            place.moveRight(available.right());
        if (place.left() < available.left())
            place.moveLeft(available.left());
    } else {
        if (place.bottom() > available.bottom())
            place.moveBottom(available.bottom());
        if (place.top() < available.top())
            place.moveTop(available.top());
    }
    return place;
}

} // namespace

DrawerPlacement placeDrawer(const QRect& parentFrame, const QRect& parentContent, QSize size,
                            int offset, const QRect& available) {
    const int x = parentContent.left() + offset;
    const int y = parentContent.top() + offset;
    // QRect::bottom() is the last row inside the rectangle. For a frame at top 100, 300 high, it
    // is 399, so the drawer starts at 400; one 80 high placed above covers rows 20 to 99.
    const DrawerPlacement below{Qt::BottomEdge, QRect(QPoint(x, parentFrame.bottom() + 1), size)};
    // The order is the preference: the first candidate that fits whole is returned.
    const DrawerPlacement candidates[] = {
        below,
        {Qt::TopEdge, QRect(QPoint(x, parentFrame.top() - size.height()), size)},
        {Qt::RightEdge, QRect(QPoint(parentFrame.right() + 1, y), size)},
        {Qt::LeftEdge, QRect(QPoint(parentFrame.left() - size.width(), y), size)},
    };
    // Where it fits nowhere whole, the edge it runs off the screen least, and back onto it.
    DrawerPlacement best = below;
    qint64 leastOff = -1;
    for (const DrawerPlacement& candidate : candidates) {
        const bool acrossRows = candidate.edge == Qt::BottomEdge || candidate.edge == Qt::TopEdge;
        // Shifted only along its edge, so that it stays against the parent while the fit is
        // judged.
        const QRect place =
            keptAlong(candidate.rect, available, acrossRows ? Qt::Horizontal : Qt::Vertical);
        if (available.contains(place))
            return {candidate.edge, place};
        const QRect on = place.intersected(available);
        // The area off the screen, widened to 64 bits before multiplying. A 200 by 100 drawer with
        // 30 full rows showing has 20000 - 6000 = 14000 off.
        const qint64 off = qint64(size.width()) * size.height() - qint64(on.width()) * on.height();
        // The strict comparison lets the earlier edge win a tie.
        if (leastOff < 0 || off < leastOff) {
            leastOff = off;
            best = {candidate.edge, place};
        }
    }
    // Now moved in both directions, which may push the drawer over its parent.
    best.rect = keptAlong(keptAlong(best.rect, available, Qt::Horizontal), available, Qt::Vertical);
    return best;
}

Qt::Edge stripEdgeFor(QSize windowFrame, QSize drawer, QSize available,
                      const std::optional<StripRoom>& room) {
    // An empty available size means the screen is unknown: it passes the height test but not the
    // width test, so without the compositor's answer the result is the bottom edge.
    const bool tallEnough =
        available.isEmpty() || windowFrame.height() + drawer.height() <= available.height();
    const bool wideEnough =
        !available.isEmpty() && windowFrame.width() + drawer.width() <= available.width();
    if (room) {
        // The compositor's answer is not enough alone; the grown window must also fit the
        // available size.
        if (room->below.fits && tallEnough)
            return Qt::BottomEdge;
        if (room->right.fits && wideEnough)
            return Qt::RightEdge;
        // The share of the drawer that would be off the output on each edge.
        const auto off = [drawer](QPoint move) {
            // Each shift is weighted by the drawer's side across it. For a 300 by 200 drawer,
            // moving up 40 costs 12000 and moving left 50 costs 10000, so the right edge is
            // chosen; a tie goes to the bottom.
            return qint64(std::abs(move.x())) * drawer.height() +
                   qint64(std::abs(move.y())) * drawer.width();
        };
        return off(room->right.move) < off(room->below.move) ? Qt::RightEdge : Qt::BottomEdge;
    }
    if (tallEnough)
        return Qt::BottomEdge;
    if (wideEnough)
        return Qt::RightEdge;
    return Qt::BottomEdge;
}

// The side against the parent is the opposite one: a drawer below its parent touches it with its
// top.
Qt::Edge slideEdgeFor(Qt::Edge parentEdge) {
    switch (parentEdge) {
    case Qt::BottomEdge:
        return Qt::TopEdge;
    case Qt::TopEdge:
        return Qt::BottomEdge;
    case Qt::RightEdge:
        return Qt::LeftEdge;
    case Qt::LeftEdge:
        return Qt::RightEdge;
    }
    return Qt::TopEdge;
}

} // namespace vitrine::toolkit

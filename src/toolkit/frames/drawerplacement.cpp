// Choosing the edge a drawer comes out of.

#include "drawerplacement.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>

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

// The edges in the order a drawer tries them: `preferred` first, then the others as a drawer
// that prefers below tries them.
std::array<Qt::Edge, 4> edgeOrder(Qt::Edge preferred) {
    std::array<Qt::Edge, 4> order{preferred};
    std::size_t next = 1;
    for (const Qt::Edge edge : {Qt::BottomEdge, Qt::TopEdge, Qt::RightEdge, Qt::LeftEdge}) {
        if (edge != preferred && next < order.size())
            order[next++] = edge;
    }
    return order;
}

} // namespace

Qt::Edge drawerEdgeFromCode(int code) {
    switch (code) {
    case 2:
        return Qt::TopEdge;
    case 3:
        return Qt::RightEdge;
    case 4:
        return Qt::LeftEdge;
    default:
        return Qt::BottomEdge;
    }
}

DrawerPlacement placeDrawer(const QRect& parentFrame, const QRect& parentContent, QSize size,
                            int offset, const QRect& available, Qt::Edge preferred) {
    const int x = parentContent.left() + offset;
    const int y = parentContent.top() + offset;
    const auto against = [&](Qt::Edge edge) {
        switch (edge) {
        case Qt::TopEdge:
            return QRect(QPoint(x, parentFrame.top() - size.height()), size);
        case Qt::RightEdge:
            return QRect(QPoint(parentFrame.right() + 1, y), size);
        case Qt::LeftEdge:
            return QRect(QPoint(parentFrame.left() - size.width(), y), size);
        case Qt::BottomEdge:
            break;
        }
        return QRect(QPoint(x, parentFrame.bottom() + 1), size);
    };
    // Where it fits nowhere whole, the edge where most of it shows, the first of those in the
    // order tried. It stays against the window there, partly off the screen, rather than over
    // the window's content.
    std::optional<DrawerPlacement> best;
    qint64 leastOff = 0;
    for (const Qt::Edge edge : edgeOrder(preferred)) {
        const bool acrossRows = edge == Qt::BottomEdge || edge == Qt::TopEdge;
        const QRect place =
            keptAlong(against(edge), available, acrossRows ? Qt::Horizontal : Qt::Vertical);
        if (available.contains(place))
            return {edge, place};
        const QRect on = place.intersected(available);
        const qint64 off = qint64(size.width()) * size.height() - qint64(on.width()) * on.height();
        if (!best || off < leastOff) {
            leastOff = off;
            best = DrawerPlacement{edge, place};
        }
    }
    return *best;
}

DrawerRoom roomForDrawer(const QRect& parentFrame, QSize size, const QRect& available,
                         Qt::Edge preferred) {
    const auto roomFor = [&](Qt::Edge edge) {
        switch (edge) {
        case Qt::TopEdge:
            return DrawerRoom{edge, available.adjusted(0, size.height(), 0, 0)};
        case Qt::RightEdge:
            return DrawerRoom{edge, available.adjusted(0, 0, -size.width(), 0)};
        case Qt::LeftEdge:
            return DrawerRoom{edge, available.adjusted(size.width(), 0, 0, 0)};
        case Qt::BottomEdge:
            break;
        }
        return DrawerRoom{Qt::BottomEdge, available.adjusted(0, 0, 0, -size.height())};
    };
    std::array<DrawerRoom, 4> rooms{};
    const std::array<Qt::Edge, 4> order = edgeOrder(preferred);
    std::transform(order.begin(), order.end(), rooms.begin(), roomFor);
    // The rows or columns of its view the parent gives up to fit in the area left to it.
    const auto cost = [&parentFrame](const DrawerRoom& room) {
        const QSize lost = (parentFrame.size() - room.parentArea.size()).expandedTo(QSize(0, 0));
        return qint64(lost.width()) * parentFrame.height() +
               qint64(lost.height()) * parentFrame.width();
    };
    // The first of equal costs, in the order the edges are preferred.
    return *std::min_element(
        std::begin(rooms), std::end(rooms),
        [&cost](const DrawerRoom& a, const DrawerRoom& b) { return cost(a) < cost(b); });
}

StripPlan stripPlanFor(QSize windowFrame, QSize drawer, QSize available,
                       const std::optional<StripRoom>& room, Qt::Edge preferred) {
    // How deep a part of the strip below, and of the strip on the right, would be off the output.
    int offBelow = 0;
    int offRight = drawer.width();
    if (!available.isEmpty()) {
        offBelow = std::max(0, windowFrame.height() + drawer.height() - available.height());
        offRight = std::max(0, windowFrame.width() + drawer.width() - available.width());
    }
    if (room) {
        // A compositor that does not say how far it would move the drawer, or moves it along
        // the edge (the window itself past the output's side), leaves the whole strip in doubt.
        const auto off = [](const EdgeRoom& edge, int depth, int moved, int along) {
            if (edge.fits)
                return 0;
            return moved != 0 && along == 0 ? std::min(std::abs(moved), depth) : depth;
        };
        offBelow = std::max(offBelow, off(room->below, drawer.height(), room->below.move.y(),
                                          room->below.move.x()));
        offRight = std::max(
            offRight, off(room->right, drawer.width(), room->right.move.x(), room->right.move.y()));
    }
    offBelow = std::min(offBelow, drawer.height());
    offRight = std::min(offRight, drawer.width());
    const bool rightFirst = preferred == Qt::RightEdge;
    if (rightFirst && offRight == 0)
        return {Qt::RightEdge, 0};
    if (offBelow == 0)
        return {Qt::BottomEdge, 0};
    if (offRight == 0)
        return {Qt::RightEdge, 0};
    // The content gives up the part that would be off: the fewer pixels of its view, the better.
    const qint64 lostBelow = qint64(offBelow) * windowFrame.width();
    const qint64 lostRight = qint64(offRight) * windowFrame.height();
    if (lostRight < lostBelow || (rightFirst && lostRight == lostBelow))
        return {Qt::RightEdge, offRight};
    return {Qt::BottomEdge, offBelow};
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

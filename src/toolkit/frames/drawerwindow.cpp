// The drawer: a panel that slides out from its owner's edge and follows it.

#include "drawerwindow.h"

#include "drawerplacement.h"
#include "edgeslide.h"
#include "panelborder.h"
#include "popupprobe.h"
#include "transientforactive.h"

#include "toolkit/core/application.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <algorithm>

namespace vitrine::toolkit {

DrawerWindow::DrawerWindow(QWidget* owner)
    : Window(Frame::Drawer, owner)
    , m_slide(new EdgeSlide(this, Qt::TopEdge)) {
    new PanelBorder(this); // owned by the drawer
    // A Wayland client can neither place a window beside another nor learn where its own
    // stands, and compositors each place a popup that does not fit their own way: the drawer
    // is drawn in its parent's surface there.
    m_inSurface = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    if (!m_inSurface &&
        TransientForActive::modeForPlatform() == TransientForActive::Mode::WindowGroup) {
        // One of the application's windows for the window manager, shown while any is active.
        new TransientForActive(this); // owned by the drawer
    }
}

DrawerWindow::~DrawerWindow() = default;

DrawerPlacement DrawerWindow::placeWithin(const Window& parent, int offset) const {
    // Along the edge from the content area's view, which stays put while its content scrolls.
    const QWidget* view = parent.centralWidget() ? parent.centralWidget() : &parent;
    const QRect content(view->mapToGlobal(QPoint(0, 0)), view->size());
    const QScreen* screen = parent.screen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    return placeDrawer(parent.frameGeometry(), content, size(), offset, available, m_preferredEdge);
}

void DrawerWindow::slideOutAt(const DrawerPlacement& placement) {
    m_slide->setEdge(slideEdgeFor(placement.edge));
    m_slide->slideOut(placement.rect);
}

void DrawerWindow::ShowWithin(Window* parent, int edge) {
    if (!parent)
        return;
    if (isVisible() && attachedTo() == parent)
        return;
    m_preferredEdge = drawerEdgeFromCode(edge);
    m_offset = Left();
    // Read before the drawer, shown, takes the keys.
    m_focusInParent = parent->focusWidget();
    if (m_inSurface) {
        showInStrip(parent);
        return;
    }
    attachTo(parent);
    DrawerPlacement placement = placeWithin(*parent, m_offset);
    const QScreen* screen = parent->screen();
    if (screen && !screen->availableGeometry().contains(placement.rect)) {
        makeRoom(parent);
        placement = placeWithin(*parent, m_offset);
    }
    slideOutAt(placement);
}

void DrawerWindow::makeRoom(Window* parent) {
    // A window as large as a laptop's screen leaves no edge the room: it moves aside, and
    // gives up part of its view where moving is not enough, its content scrolling. Laying the
    // drawer over the window would hide its controls; leaving it where it hangs off the screen
    // would hide most of the drawer, on some screens all of it.
    const QRect frame = parent->frameGeometry();
    const DrawerRoom room =
        roomForDrawer(frame, size(), parent->screen()->availableGeometry(), m_preferredEdge);
    m_roomMadeBy = parent; // before its new size comes, which keepFocusInView() waits for
    parent->fitWithin(room.parentArea);
    if (parent->frameGeometry() == frame)
        m_roomMadeBy = nullptr;
    else
        QMetaObject::invokeMethod(this, &DrawerWindow::keepFocusInView, Qt::QueuedConnection);
}

void DrawerWindow::makeRoomInSurface(Window* parent, QSize strip) {
    // The window keeps its place and the rest of its size: only the strip's part that would be
    // off the output comes out of its content.
    const QRect frame = parent->frameGeometry();
    const QSize taken = strip.width() > 0 ? QSize(m_strip.taken, 0) : QSize(0, m_strip.taken);
    m_roomMadeBy = parent;
    parent->fitWithin(QRect(frame.topLeft(), frame.size() - taken));
}

void DrawerWindow::keepFocusInView() {
    // A window that gave up part of its view keeps in it the control the user was at: the one
    // that opened the drawer, which closes it too.
    Window* parent = m_roomMadeBy;
    QScrollArea* scroller = parent ? parent->contentScroller() : nullptr;
    QWidget* focus = m_focusInParent;
    if (scroller && focus && scroller->widget() && scroller->widget()->isAncestorOf(focus))
        scroller->ensureWidgetVisible(focus);
}

void DrawerWindow::giveRoomBack() {
    Window* parent = m_roomMadeBy;
    m_roomMadeBy = nullptr;
    if (const QScreen* screen = parent ? parent->screen() : nullptr)
        parent->fitWithin(screen->availableGeometry());
}

QRect DrawerWindow::placeInStrip(const Window& parent) const {
    const QWidget* area = parent.centralWidget() ? parent.centralWidget() : &parent;
    const QPoint content = area->mapTo(&parent, QPoint(0, 0));
    const QSize own = size();
    if (m_strip.edge == Qt::RightEdge) {
        const int y =
            std::clamp(content.y() + m_offset, 0, std::max(0, parent.height() - own.height()));
        return {QPoint(parent.width() - own.width(), y), own};
    }
    const int x = std::clamp(content.x() + m_offset, 0, std::max(0, parent.width() - own.width()));
    return {QPoint(x, parent.height() - own.height()), own};
}

std::optional<StripRoom> DrawerWindow::askRoom(const Window& parent) const {
    // Where the drawer would stand against the frame's bottom and right edges, in the frame's
    // coordinates, as placeInStrip() will put it.
    const QRect frame = parent.frameGeometry();
    const QWidget* area = parent.centralWidget() ? parent.centralWidget() : &parent;
    const QPoint content =
        area->mapTo(&parent, QPoint(0, 0)) + parent.geometry().topLeft() - frame.topLeft();
    const QRect below(QPoint(content.x() + m_offset, frame.height()), size());
    const QRect right(QPoint(frame.width(), content.y() + m_offset), size());
    const auto answers =
        PopupProbe::ask(parent.windowHandle(), {{below, true, true}, {right, true, true}});
    if (!answers || answers->size() != 2)
        return std::nullopt;
    return StripRoom{{answers->at(0).onOutput, answers->at(0).move},
                     {answers->at(1).onOutput, answers->at(1).move}};
}

void DrawerWindow::growParent(Window* parent, bool grow) {
    // The strip lies outside the content area, so the parent's controls keep their places and
    // the drawer can never cover one of them.
    const QSize strip = m_strip.edge == Qt::RightEdge ? QSize(width(), 0) : QSize(0, height());
    if (grow && m_strip.taken > 0)
        makeRoomInSurface(parent, strip);
    // Measured before the margins change, which may already resize the window through its
    // layout. A window of a fixed size (as fitted to the room it was given) keeps one.
    const QSize target = grow ? parent->size() + strip : parent->size() - strip;
    const bool fixed = parent->minimumSize() == parent->maximumSize();
    parent->setContentsMargins(0, 0, grow ? strip.width() : 0, grow ? strip.height() : 0);
    if (fixed)
        parent->setFixedSize(target);
    parent->resize(target);
    m_grown = grow ? parent : nullptr;
}

void DrawerWindow::growParentByStrip(Window* parent) {
    const QScreen* screen = parent->screen();
    const QSize available = screen ? screen->availableGeometry().size() : QSize();
    m_strip = stripPlanFor(parent->frameGeometry().size(), size(), available, askRoom(*parent),
                           m_preferredEdge);
    growParent(parent, true);
}

void DrawerWindow::showInStrip(Window* parent) {
    // A plain child of the parent: it moves with it, and a click in it gives it the keys.
    attachTo(parent, parent);
    if (m_grown != parent) {
        if (m_grown)
            growParent(m_grown, false);
        if (m_roomMadeBy)
            giveRoomBack();
        growParentByStrip(parent);
    }
    m_slide->setEdge(slideEdgeFor(m_strip.edge));
    raise();
    m_slide->slideOut(placeInStrip(*parent));
    // An output that changes size under the drawer may leave no room on its edge any more.
    disconnect(m_screenWatch);
    if (QScreen* screen = parent->screen())
        m_screenWatch = connect(screen, &QScreen::geometryChanged, this, &DrawerWindow::restrip);
}

void DrawerWindow::restrip() {
    Window* parent = m_grown;
    if (!parent || !isVisible() || attachedTo() != parent)
        return;
    growParent(parent, false);
    if (m_roomMadeBy == parent)
        giveRoomBack();
    growParentByStrip(parent);
    m_slide->setEdge(slideEdgeFor(m_strip.edge));
    m_slide->moveTo(placeInStrip(*parent));
}

void DrawerWindow::setVisible(bool visible) {
    const bool goingIn = !visible && isVisible();
    if (goingIn)
        m_slide->slideIn();
    Window::setVisible(visible);
    if (!goingIn || (!m_grown && !m_roomMadeBy))
        return;
    // The parent gives the strip and the room back once the drawer's picture has gone in,
    // unless the drawer came out again meanwhile.
    const QPointer<Window> grown = m_grown;
    const QPointer<Window> roomMadeBy = m_roomMadeBy;
    const auto giveBack = [this, grown, roomMadeBy] {
        if (isVisible())
            return;
        if (grown && grown == m_grown)
            growParent(grown, false);
        if (roomMadeBy && roomMadeBy == m_roomMadeBy)
            giveRoomBack();
    };
    if (EdgeSlide::animationsEnabled())
        QTimer::singleShot(EdgeSlide::durationMs, this, giveBack);
    else
        giveBack();
}

void DrawerWindow::closeEvent(QCloseEvent* event) {
    const Application* app = Application::instance();
    if (event->spontaneous() && isOpen() && !(app && app->isQuitting())) {
        event->ignore();
        setVisible(false);
        emit withdrawnByUser();
        return;
    }
    Window::closeEvent(event);
}

bool DrawerWindow::eventFilter(QObject* watched, QEvent* event) {
    // The event's type first: a parent being destroyed still sends events (its children
    // leaving) while it is no longer a Window, and must not be looked at as one.
    const bool moved = event->type() == QEvent::Move || event->type() == QEvent::Resize;
    if (event->type() == QEvent::Resize && watched == m_roomMadeBy) {
        // Once its scroll area has its new size too.
        QMetaObject::invokeMethod(this, &DrawerWindow::keepFocusInView, Qt::QueuedConnection);
    }
    if (moved && isVisible() && watched == attachedTo()) {
        if (m_inSurface) {
            // In the strip, it follows moves by itself; a new size of the parent's moves the strip.
            if (event->type() == QEvent::Resize)
                m_slide->moveTo(placeInStrip(*attachedTo()));
        } else {
            const DrawerPlacement placement = placeWithin(*attachedTo(), m_offset);
            m_slide->setEdge(slideEdgeFor(placement.edge));
            m_slide->moveTo(placement.rect);
        }
    }
    return Window::eventFilter(watched, event);
}

} // namespace vitrine::toolkit

// The drawer: a panel that slides out from its owner's edge and follows it.

#include "drawerwindow.h"

#include "drawerplacement.h"
#include "edgeslide.h"
#include "panelborder.h"
#include "popupkeys.h"
#include "transientforactive.h"

#include "toolkit/core/application.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

namespace vitrine::toolkit {

DrawerWindow::DrawerWindow(QWidget* owner)
    : Window(Frame::Drawer, owner)
    , m_slide(new EdgeSlide(this, Qt::TopEdge)) {
    new PanelBorder(this); // owned by the drawer
    // A Wayland client cannot place its top-level windows; a popup of the parent window stands
    // where it is told, relative to the parent, and moves with it.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
        m_popupKeys = new PopupKeys(this);
    } else if (TransientForActive::modeForPlatform() == TransientForActive::Mode::WindowGroup) {
        // One of the application's windows for the window manager, shown while any is active.
        new TransientForActive(this); // owned by the drawer
    }
}

DrawerWindow::~DrawerWindow() = default;

DrawerPlacement DrawerWindow::placeWithin(const Window& parent, int offset) const {
    // The drawer has no menu bar: the whole window is its content.
    const QRect content(parent.Left(), parent.Top(), parent.Width(), parent.Height());
    const QScreen* screen = parent.screen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    return placeDrawer(parent.frameGeometry(), content, size(), offset, available);
}

void DrawerWindow::slideOutAt(const DrawerPlacement& placement) {
    m_slide->setEdge(slideEdgeFor(placement.edge));
    m_slide->slideOut(placement.rect);
}

void DrawerWindow::ShowWithin(Window* parent, int /*edge*/) {
    if (!parent)
        return;
    if (isVisible() && attachedTo() == parent)
        return;
    m_offset = Left();
    attachTo(parent);
    if (m_popupKeys) {
        // A popup does not move once shown: no slide.
        setGeometry(placeWithin(*parent, m_offset).rect);
        Window::setVisible(true);
        m_popupKeys->attachTo(parent);
        return;
    }
    slideOutAt(placeWithin(*parent, m_offset));
}

void DrawerWindow::setVisible(bool visible) {
    if (!visible && isVisible() && !m_popupKeys)
        m_slide->slideIn();
    Window::setVisible(visible);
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
    if (watched == attachedTo() && isVisible() && m_popupKeys) {
        // The popup follows the parent by itself; a new size of the parent's needs it shown
        // anew at its new place.
        const QRect place = event->type() == QEvent::Resize
                                ? placeWithin(*attachedTo(), m_offset).rect
                                : geometry();
        if (place != geometry()) {
            const bool holding = m_popupKeys->holdsKeys();
            Window::setVisible(false);
            setGeometry(place);
            Window::setVisible(true);
            m_popupKeys->setHoldsKeys(holding);
        }
    } else if (watched == attachedTo() && isVisible()) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize: {
            const DrawerPlacement placement = placeWithin(*attachedTo(), m_offset);
            m_slide->setEdge(slideEdgeFor(placement.edge));
            m_slide->moveTo(placement.rect);
            break;
        }
        default:
            break;
        }
    }
    return Window::eventFilter(watched, event);
}

} // namespace vitrine::toolkit

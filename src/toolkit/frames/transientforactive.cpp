// Keeping a tool window tied to whichever of the application's windows is active.

#include "transientforactive.h"

#include "toolkit/core/window.h"
#include "waylandclient.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace vitrine::toolkit {

TransientForActive::Mode TransientForActive::modeForPlatform() {
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb"))
        return Mode::WindowGroup;
    if (platform.startsWith(QLatin1String("wayland")))
        return Mode::FollowActive;
    return Mode::KeepOwner;
}

TransientForActive::TransientForActive(QWidget* window)
    : TransientForActive(window, modeForPlatform()) {}

TransientForActive::TransientForActive(QWidget* window, Mode mode)
    : QObject(window)
    , m_window(window)
    , m_mode(mode) {
    if (m_mode == Mode::KeepOwner)
        return;
    window->installEventFilter(this);
    if (m_mode == Mode::FollowActive) {
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &TransientForActive::follow);
        qApp->installEventFilter(this); // presses in the parent: see eventFilter
    }
}

bool TransientForActive::s_parentClicksGoToChild = false;

QWindow* TransientForActive::transientParent() const {
    const QWindow* handle = m_window ? m_window->windowHandle() : nullptr;
    return handle ? handle->transientParent() : nullptr;
}

bool TransientForActive::isOrdinaryWindow(const QWindow* window) const {
    if (!window || !window->isVisible() || window == m_window->windowHandle())
        return false;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() == window) {
            const auto* ours = qobject_cast<const Window*>(widget);
            return ours && ours->frame() == Window::Frame::Document;
        }
    }
    return false;
}

void TransientForActive::follow(QWindow* active) {
    if (!m_window || s_parentClicksGoToChild || !isOrdinaryWindow(active))
        return;
    QWindow* handle = m_window->windowHandle();
    if (!handle || handle->transientParent() == active)
        return;
    handle->setTransientParent(active);
    if (m_window->isVisible())
        wayland::setToplevelParent(handle, active);
}

void TransientForActive::checkPressIn(QWindow* pressed) {
    // Some compositors (weston) give a click on a window that has a child window to the child:
    // the keys then never reach the parent. Seen once, the tool window keeps no parent for the
    // rest of the session, and the pressed window asks for the keys again.
    QWindow* handle = m_window ? m_window->windowHandle() : nullptr;
    if (!handle || !m_window->isVisible() || handle->transientParent() != pressed)
        return;
    const QPointer<QWindow> target = pressed;
    QTimer::singleShot(clickGraceMs, this, [this, target] {
        QWindow* handle = m_window ? m_window->windowHandle() : nullptr;
        if (!handle || !target || QGuiApplication::focusWindow() != handle)
            return;
        s_parentClicksGoToChild = true;
        qCInfo(lcActivation) << "a click in the parent went to its child: tool windows keep "
                                "no parent from now on";
        handle->setTransientParent(nullptr);
        wayland::setToplevelParent(handle, nullptr);
        target->requestActivate();
    });
}

bool TransientForActive::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && m_mode == Mode::FollowActive &&
        !s_parentClicksGoToChild && watched->isWindowType()) {
        checkPressIn(static_cast<QWindow*>(watched));
        return QObject::eventFilter(watched, event);
    }
    // QWidget names the owner as transient parent when it makes or re-parents the native
    // window; the Show event comes after that and before the window is mapped.
    if (watched == m_window && event->type() == QEvent::Show) {
        if (QWindow* handle = m_window->windowHandle()) {
            if (m_mode == Mode::WindowGroup || s_parentClicksGoToChild)
                handle->setTransientParent(nullptr);
            else if (isOrdinaryWindow(QGuiApplication::focusWindow()))
                handle->setTransientParent(QGuiApplication::focusWindow());
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vitrine::toolkit

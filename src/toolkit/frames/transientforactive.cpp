// Keeping a tool window tied to whichever of the application's windows is active.

#include "transientforactive.h"

#include "toolkit/core/window.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#if defined(VITRINE_HAVE_QPA_NATIVE) && __has_include(<dlfcn.h>)
#include <dlfcn.h>
#include <qpa/qplatformnativeinterface.h>
#define VITRINE_WAYLAND_REPARENT 1
#endif

namespace vitrine::toolkit {
namespace {

Q_LOGGING_CATEGORY(lcActivation, "vitrine.activation", QtWarningMsg)

#ifdef VITRINE_WAYLAND_REPARENT
// Qt 6.4 tells the compositor a toplevel's parent only when it first shows the window: a new
// parent goes straight to the xdg_toplevel. The Wayland client library is already loaded by
// Qt's Wayland plugin; it is looked up, not linked, so that the program needs it nowhere else.
void setNativeParent(QWindow* window, QWindow* parent) {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (!native || !window->handle())
        return;
    void* toplevel = native->nativeResourceForWindow("xdg_toplevel", window);
    void* parentToplevel = parent && parent->handle()
                               ? native->nativeResourceForWindow("xdg_toplevel", parent)
                               : nullptr;
    if (!toplevel)
        return;
    using MarshalFlags = void* (*)(void*, quint32, const void*, quint32, quint32, ...);
    using GetVersion = quint32 (*)(void*);
    // Loaded by the plugin, whose libraries are not in the global namespace: asked by name.
    static void* const library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
    static const auto marshal = reinterpret_cast<MarshalFlags>(
        library ? dlsym(library, "wl_proxy_marshal_flags") : nullptr);
    static const auto version =
        reinterpret_cast<GetVersion>(library ? dlsym(library, "wl_proxy_get_version") : nullptr);
    if (!marshal || !version)
        return;
    // xdg_toplevel.set_parent is the toplevel's request number 1; a null parent unsets it.
    constexpr quint32 setParentRequest = 1;
    marshal(toplevel, setParentRequest, nullptr, version(toplevel), 0, parentToplevel);
}
#else
void setNativeParent(QWindow*, QWindow*) {}
#endif

} // namespace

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
        setNativeParent(handle, active);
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
        setNativeParent(handle, nullptr);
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

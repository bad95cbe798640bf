// The program's Wayland client code, all of it: the client library opened once, the protocol
// it speaks beside Qt, and the window objects it reaches through Qt.
//
// The display and the compositor come through Qt's public QNativeInterface::QWaylandApplication
// from Qt 6.5 on, through its private native interface on 6.4. A window's xdg_surface and
// xdg_toplevel have no public way on any Qt up to 6.11: the private native interface gives them
// (Qt6::GuiPrivate, Debian's qt6-base-private-dev); without it all of this is compiled out.

#include "waylandclient.h"

#include "toolkit/core/window.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QThread>
#include <QWindow>

#include <algorithm>
#include <array>
#include <numeric>

#if defined(VITRINE_HAVE_QPA_NATIVE) && __has_include(<dlfcn.h>)
#include <dlfcn.h>
#include <qpa/qplatformnativeinterface.h>
#include <sys/mman.h>
#include <unistd.h>
#define VITRINE_WAYLAND_CLIENT 1
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
#if QT_CONFIG(wayland)
#define VITRINE_WAYLAND_PUBLIC_APPLICATION 1
#endif
#endif
#endif

namespace vitrine::toolkit {

#ifdef VITRINE_WAYLAND_CLIENT
namespace {

Q_LOGGING_CATEGORY(lcProbe, "vitrine.probe", QtWarningMsg)

// The client library's types, as wayland-util.h lays them out.
struct WlMessage {
    const char* name;
    const char* signature;
    const void* const* types;
};
struct WlInterface {
    const char* name;
    int version;
    int methodCount;
    const WlMessage* methods;
    int eventCount;
    const WlMessage* events;
};

// No argument of ours needs its interface checked: each message's types are left unknown.
const void* const noTypes[8] = {};

// xdg-shell, version 1, as far as the probe speaks it.
const WlMessage wmBaseRequests[] = {{"destroy", "", noTypes},
                                    {"create_positioner", "n", noTypes},
                                    {"get_xdg_surface", "no", noTypes},
                                    {"pong", "u", noTypes}};
const WlMessage wmBaseEvents[] = {{"ping", "u", noTypes}};
const WlInterface wmBaseInterface{"xdg_wm_base", 1, 4, wmBaseRequests, 1, wmBaseEvents};

const WlMessage positionerRequests[] = {{"destroy", "", noTypes},
                                        {"set_size", "ii", noTypes},
                                        {"set_anchor_rect", "iiii", noTypes},
                                        {"set_anchor", "u", noTypes},
                                        {"set_gravity", "u", noTypes},
                                        {"set_constraint_adjustment", "u", noTypes},
                                        {"set_offset", "ii", noTypes}};
const WlInterface positionerInterface{"xdg_positioner", 1, 7, positionerRequests, 0, nullptr};

const WlMessage xdgSurfaceRequests[] = {{"destroy", "", noTypes},
                                        {"get_toplevel", "n", noTypes},
                                        {"get_popup", "n?oo", noTypes},
                                        {"set_window_geometry", "iiii", noTypes},
                                        {"ack_configure", "u", noTypes}};
const WlMessage xdgSurfaceEvents[] = {{"configure", "u", noTypes}};
const WlInterface xdgSurfaceInterface{"xdg_surface", 1, 5, xdgSurfaceRequests, 1, xdgSurfaceEvents};

const WlMessage popupRequests[] = {{"destroy", "", noTypes}, {"grab", "ou", noTypes}};
const WlMessage popupEvents[] = {{"configure", "iiii", noTypes}, {"popup_done", "", noTypes}};
const WlInterface popupInterface{"xdg_popup", 1, 2, popupRequests, 2, popupEvents};

// xdg-activation, version 1.
const WlMessage activationRequests[] = {
    {"destroy", "", noTypes}, {"get_activation_token", "n", noTypes}, {"activate", "so", noTypes}};
const WlInterface activationInterface{"xdg_activation_v1", 1, 3, activationRequests, 0, nullptr};

const WlMessage tokenRequests[] = {{"set_serial", "uo", noTypes},
                                   {"set_app_id", "s", noTypes},
                                   {"set_surface", "o", noTypes},
                                   {"commit", "", noTypes},
                                   {"destroy", "", noTypes}};
const WlMessage tokenEvents[] = {{"done", "s", noTypes}};
const WlInterface tokenInterface{"xdg_activation_token_v1", 1, 5, tokenRequests, 1, tokenEvents};

// Request numbers and values of the protocols.
constexpr quint32 displayGetRegistry = 1;
constexpr quint32 registryBind = 0;
constexpr quint32 compositorCreateSurface = 0;
constexpr quint32 compositorCreateRegion = 1;
constexpr quint32 surfaceAttach = 1;
constexpr quint32 surfaceFrame = 3;
constexpr quint32 surfaceSetInputRegion = 5;
constexpr quint32 surfaceCommit = 6;
constexpr quint32 shmCreatePool = 0;
constexpr quint32 poolCreateBuffer = 0;
constexpr quint32 poolDestroy = 1;
constexpr quint32 destroyRequest = 0; // of every object here that has one
constexpr quint32 wmBaseCreatePositioner = 1;
constexpr quint32 wmBaseGetXdgSurface = 2;
constexpr quint32 wmBasePong = 3;
constexpr quint32 positionerSetSize = 1;
constexpr quint32 positionerSetAnchorRect = 2;
constexpr quint32 positionerSetAnchor = 3;
constexpr quint32 positionerSetGravity = 4;
constexpr quint32 positionerSetConstraintAdjustment = 5;
constexpr quint32 positionerSetOffset = 6;
constexpr quint32 xdgSurfaceGetPopup = 2;
constexpr quint32 xdgSurfaceAckConfigure = 4;
constexpr quint32 anchorTopLeft = 5;
constexpr quint32 gravityBottomRight = 8;
constexpr quint32 slideX = 1;
constexpr quint32 slideY = 2;
constexpr quint32 formatArgb8888 = 0;
constexpr quint32 seatGetKeyboard = 1;
constexpr quint32 seatRelease = 3;
constexpr quint32 keyboardRelease = 0;
constexpr quint32 seatVersionSpoken = 5;
constexpr quint32 seatHasKeyboard = 2;
constexpr quint32 activationGetToken = 1;
constexpr quint32 activationActivate = 2;
constexpr quint32 tokenSetSerial = 0;
constexpr quint32 tokenSetAppId = 1;
constexpr quint32 tokenSetSurface = 2;
constexpr quint32 tokenCommit = 3;
constexpr quint32 tokenDestroy = 4;
constexpr quint32 marshalDestroy = 1;
// Far enough below any output that a compositor keeping popups on it must move it.
constexpr int farBelow = 100000;
// How long the probe waits for a compositor to show its one-pixel popups.
constexpr int shownWithinMs = 300;

// The library's functions and interfaces, looked up in the copy Qt's plugin loaded (not
// linked: the program runs without it elsewhere). The plugin's libraries are not in the global
// namespace: they are asked for by name.
struct Library {
    void* (*marshalFlags)(void*, quint32, const void*, quint32, quint32, ...) = nullptr;
    quint32 (*version)(void*) = nullptr;
    int (*addListener)(void*, void (**)(void), void*) = nullptr;
    void (*destroyProxy)(void*) = nullptr;
    void* (*createWrapper)(void*) = nullptr;
    void (*destroyWrapper)(void*) = nullptr;
    void (*setQueue)(void*, void*) = nullptr;
    void* (*createQueue)(void*) = nullptr;
    void (*destroyQueue)(void*) = nullptr;
    int (*roundtripQueue)(void*, void*) = nullptr;
    const void* registryInterface = nullptr;
    const void* surfaceInterface = nullptr;
    const void* regionInterface = nullptr;
    const void* callbackInterface = nullptr;
    const void* shmInterface = nullptr;
    const void* poolInterface = nullptr;
    const void* bufferInterface = nullptr;
    const void* seatInterface = nullptr;
    const void* keyboardInterface = nullptr;

    template <typename F> static void find(void* library, const char* name, F& found) {
        found = reinterpret_cast<F>(dlsym(library, name));
    }

    bool complete() const {
        return marshalFlags && version && addListener && destroyProxy && createWrapper &&
               destroyWrapper && setQueue && createQueue && destroyQueue && roundtripQueue &&
               registryInterface && surfaceInterface && regionInterface && callbackInterface &&
               shmInterface && poolInterface && bufferInterface && seatInterface &&
               keyboardInterface;
    }

    static const Library* get() {
        static const Library library = [] {
            Library found;
            void* handle = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
            if (!handle)
                return found;
            find(handle, "wl_proxy_marshal_flags", found.marshalFlags);
            find(handle, "wl_proxy_get_version", found.version);
            find(handle, "wl_proxy_add_listener", found.addListener);
            find(handle, "wl_proxy_destroy", found.destroyProxy);
            find(handle, "wl_proxy_create_wrapper", found.createWrapper);
            find(handle, "wl_proxy_wrapper_destroy", found.destroyWrapper);
            find(handle, "wl_proxy_set_queue", found.setQueue);
            find(handle, "wl_display_create_queue", found.createQueue);
            find(handle, "wl_event_queue_destroy", found.destroyQueue);
            find(handle, "wl_display_roundtrip_queue", found.roundtripQueue);
            found.registryInterface = dlsym(handle, "wl_registry_interface");
            found.surfaceInterface = dlsym(handle, "wl_surface_interface");
            found.regionInterface = dlsym(handle, "wl_region_interface");
            found.callbackInterface = dlsym(handle, "wl_callback_interface");
            found.shmInterface = dlsym(handle, "wl_shm_interface");
            found.poolInterface = dlsym(handle, "wl_shm_pool_interface");
            found.bufferInterface = dlsym(handle, "wl_buffer_interface");
            found.seatInterface = dlsym(handle, "wl_seat_interface");
            found.keyboardInterface = dlsym(handle, "wl_keyboard_interface");
            return found;
        }();
        return library.complete() ? &library : nullptr;
    }
};

using Listener = void (*)(void);
template <typename... F> std::array<Listener, sizeof...(F)> listener(F... functions) {
    return {reinterpret_cast<Listener>(functions)...};
}

struct Globals {
    quint32 wmBase = 0;
    quint32 shm = 0;
    quint32 activation = 0;
    quint32 seat = 0;
    quint32 seatVersion = 0;
};

void onGlobal(void* data, void*, quint32 name, const char* interface, quint32 version) {
    auto* globals = static_cast<Globals*>(data);
    if (qstrcmp(interface, "xdg_wm_base") == 0)
        globals->wmBase = name;
    else if (qstrcmp(interface, "wl_shm") == 0)
        globals->shm = name;
    else if (qstrcmp(interface, "xdg_activation_v1") == 0)
        globals->activation = name;
    else if (qstrcmp(interface, "wl_seat") == 0 && !globals->seat) {
        globals->seat = name;
        globals->seatVersion = version;
    }
}
void onGlobalRemove(void*, void*, quint32) {}
void onPing(void* data, void* wmBase, quint32 serial) {
    const auto* lib = static_cast<const Library*>(data);
    lib->marshalFlags(wmBase, wmBasePong, nullptr, lib->version(wmBase), 0, serial);
}

// One popup of the probe and what the compositor said of it.
struct Popup {
    void* surface = nullptr;
    void* xdgSurface = nullptr;
    void* popup = nullptr;
    void* frame = nullptr;
    QPoint place;
    bool placed = false;
    quint32 configureSerial = 0;
    bool entered = false;
    bool drawn = false;
};

void onXdgSurfaceConfigure(void* data, void*, quint32 serial) {
    static_cast<Popup*>(data)->configureSerial = serial;
}
void onPopupConfigure(void* data, void*, qint32 x, qint32 y, qint32, qint32) {
    auto* popup = static_cast<Popup*>(data);
    popup->place = QPoint(x, y);
    popup->placed = true;
}
void onPopupDone(void*, void*) {}
void onEnter(void* data, void*, void*) {
    static_cast<Popup*>(data)->entered = true;
}
void onLeave(void*, void*, void*) {}
void onFrameDone(void* data, void*, quint32) {
    static_cast<Popup*>(data)->drawn = true;
}

const auto registryListener = listener(onGlobal, onGlobalRemove);
const auto wmBaseListener = listener(onPing);
const auto xdgSurfaceListener = listener(onXdgSurfaceConfigure);
const auto popupListener = listener(onPopupConfigure, onPopupDone);
const auto surfaceListener = listener(onEnter, onLeave);
const auto frameListener = listener(onFrameDone);

void listen(const Library* lib, void* proxy, const Listener* functions, void* data) {
    lib->addListener(proxy, const_cast<Listener*>(functions), data);
}

// The objects of one probe, all on an event queue of its own so that Qt's dispatching never
// sees them.
class Probe {
public:
    Probe(const Library* lib, void* display, void* compositor, void* parent, QSize frame)
        : m_lib(lib)
        , m_display(display)
        , m_parent(parent)
        , m_frame(frame) {
        m_queue = lib->createQueue(display);
        m_displayWrapper = lib->createWrapper(display);
        m_compositor = lib->createWrapper(compositor);
        lib->setQueue(m_displayWrapper, m_queue);
        lib->setQueue(m_compositor, m_queue);
        m_registry = lib->marshalFlags(m_displayWrapper, displayGetRegistry, lib->registryInterface,
                                       lib->version(m_displayWrapper), 0, nullptr);
        listen(lib, m_registry, registryListener.data(), &m_globals);
        roundtrip();
        if (m_globals.wmBase) {
            m_wmBase = lib->marshalFlags(m_registry, registryBind, &wmBaseInterface, 1, 0,
                                         m_globals.wmBase, wmBaseInterface.name, 1u, nullptr);
            listen(lib, m_wmBase, wmBaseListener.data(), const_cast<Library*>(lib));
        }
    }

    ~Probe() {
        for (Popup& popup : m_popups)
            destroy(popup);
        if (m_buffer)
            m_lib->marshalFlags(m_buffer, destroyRequest, nullptr, 1, marshalDestroy);
        if (m_shm)
            m_lib->destroyProxy(m_shm);
        if (m_wmBase)
            m_lib->marshalFlags(m_wmBase, destroyRequest, nullptr, 1, marshalDestroy);
        m_lib->destroyProxy(m_registry);
        m_lib->destroyWrapper(m_compositor);
        m_lib->destroyWrapper(m_displayWrapper);
        // The requests above leave before the queue goes.
        roundtrip();
        m_lib->destroyQueue(m_queue);
    }

    bool ready() const { return m_wmBase; }

    // Asks for popups at `places` (the adjustments each may have) and waits for the answers.
    bool place(const QVector<PopupProbe::Ask>& asks) {
        m_popups = QVector<Popup>(asks.size());
        for (int i = 0; i < asks.size(); ++i)
            create(m_popups[i], asks[i]);
        roundtrip();
        return std::all_of(m_popups.cbegin(), m_popups.cend(),
                           [](const Popup& popup) { return popup.placed; });
    }

    const QVector<Popup>& popups() const { return m_popups; }

    // Shows each popup as one transparent pixel that takes no input, and waits for the
    // compositor to draw them: whichever entered an output lies on it.
    bool show() {
        if (!m_globals.shm)
            return false;
        const int fd = memfd_create("vitrine-probe", MFD_CLOEXEC);
        if (fd < 0 || ftruncate(fd, 4) != 0) {
            if (fd >= 0)
                close(fd);
            return false;
        }
        m_shm = m_lib->marshalFlags(m_registry, registryBind, m_lib->shmInterface, 1, 0,
                                    m_globals.shm, "wl_shm", 1u, nullptr);
        void* pool =
            m_lib->marshalFlags(m_shm, shmCreatePool, m_lib->poolInterface, 1, 0, nullptr, fd, 4);
        // Four bytes of nothing: one transparent pixel.
        m_buffer = m_lib->marshalFlags(pool, poolCreateBuffer, m_lib->bufferInterface, 1, 0,
                                       nullptr, 0, 1, 1, 4, formatArgb8888);
        m_lib->marshalFlags(pool, poolDestroy, nullptr, 1, marshalDestroy);
        close(fd);
        void* nowhere =
            m_lib->marshalFlags(m_compositor, compositorCreateRegion, m_lib->regionInterface,
                                m_lib->version(m_compositor), 0, nullptr);
        for (Popup& popup : m_popups) {
            const quint32 version = m_lib->version(popup.surface);
            m_lib->marshalFlags(popup.xdgSurface, xdgSurfaceAckConfigure, nullptr, 1, 0,
                                popup.configureSerial);
            m_lib->marshalFlags(popup.surface, surfaceAttach, nullptr, version, 0, m_buffer, 0, 0);
            m_lib->marshalFlags(popup.surface, surfaceSetInputRegion, nullptr, version, 0, nowhere);
            popup.frame = m_lib->marshalFlags(popup.surface, surfaceFrame, m_lib->callbackInterface,
                                              version, 0, nullptr);
            listen(m_lib, popup.frame, frameListener.data(), &popup);
            m_lib->marshalFlags(popup.surface, surfaceCommit, nullptr, version, 0);
        }
        m_lib->marshalFlags(nowhere, destroyRequest, nullptr, 1, marshalDestroy);
        // A popup off every output is never drawn: the first drawn says the compositor has
        // placed them all.
        QElapsedTimer waited;
        waited.start();
        const auto anyDrawn = [this] {
            return std::any_of(m_popups.cbegin(), m_popups.cend(),
                               [](const Popup& popup) { return popup.drawn; });
        };
        roundtrip();
        while (!anyDrawn() && waited.elapsed() < shownWithinMs) {
            QThread::msleep(5);
            roundtrip();
        }
        roundtrip();
        return true;
    }

    // Keeps what was said and lets the popups go.
    QVector<Popup> take() {
        QVector<Popup> said = m_popups;
        for (Popup& popup : m_popups)
            destroy(popup);
        m_popups.clear();
        return said;
    }

private:
    void roundtrip() { m_lib->roundtripQueue(m_display, m_queue); }

    void create(Popup& popup, const PopupProbe::Ask& ask) {
        const Library* lib = m_lib;
        void* positioner = lib->marshalFlags(m_wmBase, wmBaseCreatePositioner, &positionerInterface,
                                             1, 0, nullptr);
        lib->marshalFlags(positioner, positionerSetSize, nullptr, 1, 0,
                          std::max(1, ask.place.width()), std::max(1, ask.place.height()));
        // The anchor is the whole window, which the protocol asks it to stay within; the
        // offset carries the popup to the place asked for.
        lib->marshalFlags(positioner, positionerSetAnchorRect, nullptr, 1, 0, 0, 0,
                          std::max(1, m_frame.width()), std::max(1, m_frame.height()));
        lib->marshalFlags(positioner, positionerSetAnchor, nullptr, 1, 0, anchorTopLeft);
        lib->marshalFlags(positioner, positionerSetGravity, nullptr, 1, 0, gravityBottomRight);
        lib->marshalFlags(positioner, positionerSetConstraintAdjustment, nullptr, 1, 0,
                          (ask.slideX ? slideX : 0) | (ask.slideY ? slideY : 0));
        lib->marshalFlags(positioner, positionerSetOffset, nullptr, 1, 0, ask.place.x(),
                          ask.place.y());
        popup.surface =
            lib->marshalFlags(m_compositor, compositorCreateSurface, lib->surfaceInterface,
                              lib->version(m_compositor), 0, nullptr);
        listen(lib, popup.surface, surfaceListener.data(), &popup);
        popup.xdgSurface = lib->marshalFlags(m_wmBase, wmBaseGetXdgSurface, &xdgSurfaceInterface, 1,
                                             0, nullptr, popup.surface);
        listen(lib, popup.xdgSurface, xdgSurfaceListener.data(), &popup);
        popup.popup = lib->marshalFlags(popup.xdgSurface, xdgSurfaceGetPopup, &popupInterface, 1, 0,
                                        nullptr, m_parent, positioner);
        listen(lib, popup.popup, popupListener.data(), &popup);
        lib->marshalFlags(positioner, destroyRequest, nullptr, 1, marshalDestroy);
        // A commit without a picture: the compositor answers with a place and shows nothing.
        lib->marshalFlags(popup.surface, surfaceCommit, nullptr, lib->version(popup.surface), 0);
    }

    void destroy(Popup& popup) {
        if (popup.frame)
            m_lib->destroyProxy(popup.frame);
        m_lib->marshalFlags(popup.popup, destroyRequest, nullptr, 1, marshalDestroy);
        m_lib->marshalFlags(popup.xdgSurface, destroyRequest, nullptr, 1, marshalDestroy);
        m_lib->marshalFlags(popup.surface, destroyRequest, nullptr, m_lib->version(popup.surface),
                            marshalDestroy);
        popup = {};
    }

    const Library* m_lib;
    void* m_display;
    void* m_parent;
    QSize m_frame;
    void* m_queue = nullptr;
    void* m_displayWrapper = nullptr;
    void* m_compositor = nullptr;
    void* m_registry = nullptr;
    void* m_wmBase = nullptr;
    void* m_shm = nullptr;
    void* m_buffer = nullptr;
    Globals m_globals;
    QVector<Popup> m_popups;
};

// The display and its compositor, as Qt's plugin made them.
struct Connection {
    void* display = nullptr;
    void* compositor = nullptr;

    static Connection get() {
#ifdef VITRINE_WAYLAND_PUBLIC_APPLICATION
        // Qt 6.5 and later.
        if (auto* app = qGuiApp->nativeInterface<QNativeInterface::QWaylandApplication>())
            return {app->display(), app->compositor()};
        return {};
#else
        // Qt 6.4.
        QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
        if (!native)
            return {};
        return {native->nativeResourceForIntegration("wl_display"),
                native->nativeResourceForIntegration("compositor")};
#endif
    }
};

// A window's protocol object ("xdg_surface", "xdg_toplevel"): Qt 6.4 to 6.11 have no public
// way to it.
void* windowResource(const char* name, QWindow* window) {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (!native || !window || !window->handle())
        return nullptr;
    return native->nativeResourceForWindow(name, window);
}

// Which of the program's surfaces has the keyboard, and the serial the compositor gave with it.
struct KeyboardFocus {
    void* surface = nullptr;
    quint32 serial = 0;
    QByteArray token;
};

void onKeymap(void*, void*, quint32, qint32 fd, quint32) {
    close(fd);
}
void onKeyboardEnter(void* data, void*, quint32 serial, void* surface, void*) {
    auto* focus = static_cast<KeyboardFocus*>(data);
    focus->surface = surface;
    focus->serial = serial;
}
void onKeyboardLeave(void* data, void*, quint32, void*) {
    static_cast<KeyboardFocus*>(data)->surface = nullptr;
}
void onKey(void*, void*, quint32, quint32, quint32, quint32) {}
void onModifiers(void*, void*, quint32, quint32, quint32, quint32, quint32) {}
void onRepeatInfo(void*, void*, qint32, qint32) {}
void onTokenDone(void* data, void*, const char* token) {
    static_cast<KeyboardFocus*>(data)->token = token;
}

const auto keyboardListener =
    listener(onKeymap, onKeyboardEnter, onKeyboardLeave, onKey, onModifiers, onRepeatInfo);
const auto tokenListener = listener(onTokenDone);

// A seat's keyboard may be asked for only where it has or had one.
struct SeatCapabilities {
    quint32 capabilities = 0;
};
void onSeatCapabilities(void* data, void*, quint32 capabilities) {
    static_cast<SeatCapabilities*>(data)->capabilities = capabilities;
}
void onSeatName(void*, void*, const char*) {}
const auto seatListener = listener(onSeatCapabilities, onSeatName);

} // namespace

// Qt 6.4 to 6.11 tell the compositor a toplevel's parent only when they first show the window
// (QWaylandXdgSurface::Toplevel's constructor): a new parent goes straight to the xdg_toplevel.
void wayland::setToplevelParent(QWindow* window, QWindow* parent) {
    const Library* lib = Library::get();
    void* toplevel = windowResource("xdg_toplevel", window);
    if (!lib || !toplevel)
        return;
    void* parentToplevel = parent ? windowResource("xdg_toplevel", parent) : nullptr;
    // xdg_toplevel.set_parent is the toplevel's request number 1; a null parent unsets it.
    constexpr quint32 setParentRequest = 1;
    lib->marshalFlags(toplevel, setParentRequest, nullptr, lib->version(toplevel), 0,
                      parentToplevel);
}

// Qt (6.4 to 6.9 at least, QWaylandXdgSurface::requestActivate) asks for the token with the
// serial of the last input event it took, of any kind: the press of a key let go in a menu
// since closed, or the pointer entering a window. mutter honours only the serial the focused
// surface got the keys with, or that of a key still down or the last one let go.
bool wayland::activateFromKeyboardFocus(QWindow* window) {
    if (!window || !window->handle() ||
        !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return false;
    const Library* lib = Library::get();
    const Connection connection = Connection::get();
    void* target = windowResource("surface", window);
    if (!lib || !connection.display || !target)
        return false;

    // The seat and the keyboard of our own, on a queue of its own: Qt's never see them.
    void* queue = lib->createQueue(connection.display);
    void* displayWrapper = lib->createWrapper(connection.display);
    lib->setQueue(displayWrapper, queue);
    Globals globals;
    void* registry = lib->marshalFlags(displayWrapper, displayGetRegistry, lib->registryInterface,
                                       lib->version(displayWrapper), 0, nullptr);
    listen(lib, registry, registryListener.data(), &globals);
    lib->roundtripQueue(connection.display, queue);
    void* seat = nullptr;
    SeatCapabilities seatCapabilities;
    void* keyboard = nullptr;
    KeyboardFocus focus;
    if (globals.seat && globals.activation) {
        const quint32 version = std::min(globals.seatVersion, seatVersionSpoken);
        seat = lib->marshalFlags(registry, registryBind, lib->seatInterface, version, 0,
                                 globals.seat, "wl_seat", version, nullptr);
        listen(lib, seat, seatListener.data(), &seatCapabilities);
        lib->roundtripQueue(connection.display, queue);
        if (seatCapabilities.capabilities & seatHasKeyboard) {
            // A new keyboard is told at once of the surface of ours that has the keys, with
            // the serial the compositor gave that surface.
            keyboard = lib->marshalFlags(seat, seatGetKeyboard, lib->keyboardInterface, version, 0,
                                         nullptr);
            listen(lib, keyboard, keyboardListener.data(), &focus);
            lib->roundtripQueue(connection.display, queue);
        }
    }
    // Each way of not asking says so: the caller falls back on Qt's own request, which some
    // compositors grant anyway, and that hides which it was.
    if (!globals.seat || !globals.activation)
        qCInfo(lcActivation) << "activation not asked: no seat or no xdg-activation global";
    else if (!keyboard)
        qCInfo(lcActivation) << "activation not asked: the seat has no keyboard";
    else if (!focus.surface)
        qCInfo(lcActivation) << "activation not asked: no surface of ours has the keys";

    bool asked = false;
    if (focus.surface) {
        void* activation =
            lib->marshalFlags(registry, registryBind, &activationInterface, 1, 0,
                              globals.activation, activationInterface.name, 1u, nullptr);
        void* token =
            lib->marshalFlags(activation, activationGetToken, &tokenInterface, 1, 0, nullptr);
        listen(lib, token, tokenListener.data(), &focus);
        lib->marshalFlags(token, tokenSetSerial, nullptr, 1, 0, focus.serial, seat);
        const QByteArray appId = QGuiApplication::desktopFileName().toUtf8();
        if (!appId.isEmpty())
            lib->marshalFlags(token, tokenSetAppId, nullptr, 1, 0, appId.constData());
        lib->marshalFlags(token, tokenSetSurface, nullptr, 1, 0, focus.surface);
        lib->marshalFlags(token, tokenCommit, nullptr, 1, 0);
        lib->roundtripQueue(connection.display, queue);
        if (!focus.token.isEmpty()) {
            lib->marshalFlags(activation, activationActivate, nullptr, 1, 0,
                              focus.token.constData(), target);
            asked = true;
            qCInfo(lcActivation) << "activation asked with the keyboard's serial" << focus.serial;
        } else {
            qCInfo(lcActivation) << "activation not asked: no token for the keyboard's serial"
                                 << focus.serial;
        }
        lib->marshalFlags(token, tokenDestroy, nullptr, 1, marshalDestroy);
        lib->marshalFlags(activation, destroyRequest, nullptr, 1, marshalDestroy);
    }
    const auto release = [lib](void* proxy, quint32 request, quint32 since) {
        if (!proxy)
            return;
        if (lib->version(proxy) >= since)
            lib->marshalFlags(proxy, request, nullptr, lib->version(proxy), marshalDestroy);
        else
            lib->destroyProxy(proxy);
    };
    release(keyboard, keyboardRelease, 3);
    release(seat, seatRelease, 5);
    lib->destroyProxy(registry);
    lib->destroyWrapper(displayWrapper);
    // The requests above leave before the queue goes.
    lib->roundtripQueue(connection.display, queue);
    lib->destroyQueue(queue);
    return asked;
}

std::optional<QVector<PopupProbe::Answer>> PopupProbe::ask(QWindow* window,
                                                           const QVector<Ask>& asks) {
    if (!window || !window->handle() ||
        !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return std::nullopt;
    const Library* lib = Library::get();
    const Connection connection = Connection::get();
    void* parent = windowResource("xdg_surface", window);
    if (!lib || !connection.display || !connection.compositor || !parent)
        return std::nullopt;
    void* display = connection.display;
    void* compositor = connection.compositor;

    const QSize frame = window->frameGeometry().size();
    Probe probe(lib, display, compositor, parent, frame);
    if (!probe.ready())
        return std::nullopt;
    // The asks, then one far below the output that only a compositor keeping popups on it
    // moves.
    QVector<Ask> all = asks;
    const QPoint far(0, frame.height() + farBelow);
    all.append({QRect(far, QSize(1, 1)), false, true});
    if (!probe.place(all))
        return std::nullopt;
    const QVector<Popup> placed = probe.take();
    QVector<Answer> answers;
    const bool keepsPopupsOnOutput = placed.last().place != far;
    if (keepsPopupsOnOutput) {
        for (int i = 0; i < asks.size(); ++i) {
            const QPoint move = placed[i].place - asks[i].place.topLeft();
            answers.append({move, move.isNull()});
        }
    } else {
        // Each place's far corner, shown: on the output if it entered one.
        QVector<Ask> corners;
        for (const Ask& ask : asks)
            corners.append({QRect(ask.place.bottomRight(), QSize(1, 1))});
        if (!probe.place(corners) || !probe.show())
            return std::nullopt;
        const QVector<Popup> shown = probe.take();
        for (const Popup& corner : shown)
            answers.append({QPoint(), corner.entered});
    }
    qCInfo(lcProbe) << "popups kept on the output:" << keepsPopupsOnOutput << "asked" << asks.size()
                    << "answers"
                    << std::accumulate(answers.cbegin(), answers.cend(), QString(),
                                       [](QString text, const Answer& answer) {
                                           return text + QStringLiteral(" (%1,%2 %3)")
                                                             .arg(answer.move.x())
                                                             .arg(answer.move.y())
                                                             .arg(answer.onOutput);
                                       });
    return answers;
}

#else

void wayland::setToplevelParent(QWindow*, QWindow*) {}

bool wayland::activateFromKeyboardFocus(QWindow*) {
    return false;
}

std::optional<QVector<PopupProbe::Answer>> PopupProbe::ask(QWindow*, const QVector<Ask>&) {
    return std::nullopt;
}

#endif

} // namespace vitrine::toolkit

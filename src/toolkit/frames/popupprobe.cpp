// Asking a Wayland compositor where it would put a popup beside a window.

#include "popupprobe.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QWindow>

#include <algorithm>

#if defined(VITRINE_HAVE_QPA_NATIVE) && __has_include(<dlfcn.h>)
#include <dlfcn.h>
#include <qpa/qplatformnativeinterface.h>
// Finds out where a Wayland compositor would put popups by creating unpainted ones beside a window
// and reading back their positions. ask works on a private queue: one round trip finds
// xdg_wm_base, a second collects the popups' places, and a last one sends the cleanup. The tables
// describe the protocol to the client library, whose functions Library looks up at run time, and
// the listeners write what arrives into Global and Answer objects that ask owns. Without the
// native interface or dlfcn.h, ask is a stub that returns nothing.
#define VITRINE_WAYLAND_PROBE 1
#endif

namespace vitrine::toolkit {

#ifdef VITRINE_WAYLAND_PROBE
namespace {

// The threshold hides info messages, so the places logged by ask appear once logging rules enable
// this category.
Q_LOGGING_CATEGORY(lcProbe, "vitrine.probe", QtWarningMsg)

// The client library's types, as wayland-util.h lays them out.
struct WlMessage {
    const char* name;
    // One letter for each argument: i and u are integers, n a new object, o an existing one, and ?
    // lets the next be null.
    const char* signature;
    // Read by argument position, so it needs at least as many entries as the message has
    // arguments; the longest message here has four.
    const void* const* types;
};
// The library reads this as its own wl_interface, so the order and types of the fields must not
// change.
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
// The counts must match the tables. Version 1 also keeps the compositor from sending events of
// later versions, which these tables lack.
const WlInterface wmBaseInterface{"xdg_wm_base", 1, 4, wmBaseRequests, 1, wmBaseEvents};

// A request's number is its index here: set_offset is the seventh entry, so positionerSetOffset is
// 6. Requests the probe does not use still hold their slots.
const WlMessage positionerRequests[] = {
    {"destroy", "", noTypes},         {"set_size", "ii", noTypes},
    {"set_anchor_rect", "iiii", noTypes}, {"set_anchor", "u", noTypes},
    {"set_gravity", "u", noTypes},    {"set_constraint_adjustment", "u", noTypes},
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

// Request numbers and values of the protocols.
constexpr quint32 displayGetRegistry = 1;
constexpr quint32 registryBind = 0;
constexpr quint32 compositorCreateSurface = 0;
constexpr quint32 surfaceDestroy = 0;
constexpr quint32 surfaceCommit = 6;
constexpr quint32 destroyRequest = 0; // xdg_wm_base, xdg_positioner, xdg_surface, xdg_popup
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
// Anchored at the window's top-left corner and growing to the bottom right, the popup has its own
// top-left corner on the window's, so the offset alone gives its position.
constexpr quint32 anchorTopLeft = 5;
constexpr quint32 gravityBottomRight = 8;
// Bits that may be combined; with neither set, the compositor is not allowed to slide the popup to
// make it fit.
constexpr quint32 slideX = 1;
constexpr quint32 slideY = 2;
// A flag for marshalFlags, not a request number: the proxy is destroyed as the request is sent.
constexpr quint32 marshalDestroy = 1;
// Far enough below any output that a compositor keeping popups on it must move it.
constexpr int farBelow = 100000;

// The library's functions, looked up in the copy Qt's plugin loaded (not linked: the program
// runs without it elsewhere).
struct Library {
    // Variadic, so the compiler checks no protocol argument: types and order must follow the
    // request's signature, with nullptr in the place of a new object's id.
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

    template <typename F> static void find(void* library, const char* name, F& function) {
        function = reinterpret_cast<F>(dlsym(library, name));
    }

    // The lookup runs once and a failure is remembered too, so the client library must be loaded
    // by the first call. ask sees to that by checking the platform first.
    static const Library* get() {
        static const Library library = [] {
            Library found;
            // RTLD_NOLOAD gives a handle just when the library is already in the process. The
            // handle is not closed, which keeps the function pointers valid.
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
            return found;
        }();
        // All or nothing: one missing symbol, as in an older client library, and the probe is not
        // used.
        const bool complete = library.marshalFlags && library.version && library.addListener &&
                              library.destroyProxy && library.createWrapper &&
                              library.destroyWrapper && library.setQueue &&
                              library.createQueue && library.destroyQueue &&
                              library.roundtripQueue && library.registryInterface &&
                              library.surfaceInterface;
        return complete ? &library : nullptr;
    }
};

struct Global {
    // The number the registry gave the global, which the bind request has to repeat.
    quint32 name = 0;
    bool found = false;
};

void onGlobal(void* data, void*, quint32 name, const char* interface, quint32) {
    auto* global = static_cast<Global*>(data);
    if (qstrcmp(interface, "xdg_wm_base") == 0)
        *global = {name, true};
}
void onGlobalRemove(void*, void*, quint32) {}
// The library picks the handler by event number, so the order is the protocol's and an ignored
// event still needs an entry.
void (*const registryListener[])(void) = {reinterpret_cast<void (*)(void)>(onGlobal),
                                          reinterpret_cast<void (*)(void)>(onGlobalRemove)};

// Runs inside a round trip on the probe's queue. Qt never sees this object, so nobody else would
// answer its pings.
void onPing(void* data, void* wmBase, quint32 serial) {
    const auto* lib = static_cast<const Library*>(data);
    lib->marshalFlags(wmBase, wmBasePong, nullptr, lib->version(wmBase), 0, serial);
}
void (*const wmBaseListener[])(void) = {reinterpret_cast<void (*)(void)>(onPing)};

// No acknowledgement is sent: it is owed before a picture is committed, and these surfaces never
// get one.
void onSurfaceConfigure(void*, void*, quint32) {}
void (*const xdgSurfaceListener[])(void) = {reinterpret_cast<void (*)(void)>(onSurfaceConfigure)};

struct Answer {
    QPoint place;
    // Tells an answer of (0, 0) from no answer at all.
    bool given = false;
};
void onPopupConfigure(void* data, void*, qint32 x, qint32 y, qint32, qint32) {
    *static_cast<Answer*>(data) = {QPoint(x, y), true};
}
void onPopupDone(void*, void*) {}
void (*const popupListener[])(void) = {reinterpret_cast<void (*)(void)>(onPopupConfigure),
                                       reinterpret_cast<void (*)(void)>(onPopupDone)};

} // namespace

// Blocks for two round trips, or three when xdg_wm_base is found. The early returns come before
// anything is created, so they have nothing to clean up.
std::optional<QVector<QPoint>> PopupProbe::ask(QWindow* window, const QVector<Ask>& asks) {
    if (!window || !window->handle() ||
        !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return std::nullopt;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    const Library* lib = Library::get();
    if (!native || !lib)
        return std::nullopt;
    void* display = native->nativeResourceForIntegration("wl_display");
    void* compositor = native->nativeResourceForIntegration("compositor");
    void* parent = native->nativeResourceForWindow("xdg_surface", window);
    if (!display || !compositor || !parent)
        return std::nullopt;

    // Everything on a queue of our own, so that Qt's dispatching never sees our objects.
    void* queue = lib->createQueue(display);
    // A wrapper stands for the same object but has a queue of its own; setting the queue on Qt's
    // proxies would divert Qt's events. Objects created through a wrapper start on its queue, so
    // none of their events can reach another one.
    void* displayWrapper = lib->createWrapper(display);
    void* compositorWrapper = lib->createWrapper(compositor);
    lib->setQueue(displayWrapper, queue);
    lib->setQueue(compositorWrapper, queue);
    void* registry = lib->marshalFlags(displayWrapper, displayGetRegistry, lib->registryInterface,
                                       lib->version(displayWrapper), 0, nullptr);
    Global wmBaseGlobal;
    lib->addListener(registry, const_cast<void (**)(void)>(registryListener), &wmBaseGlobal);
    // The globals arrive during this call, so the listener has to be in place before it.
    lib->roundtripQueue(display, queue);

    std::optional<QVector<QPoint>> result;
    if (wmBaseGlobal.found) {
        // Bind can create any kind of object, so the interface's name and version travel as
        // arguments beside the new id.
        void* wmBase = lib->marshalFlags(registry, registryBind, &wmBaseInterface, 1, 0,
                                         wmBaseGlobal.name, wmBaseInterface.name, 1u, nullptr);
        lib->addListener(wmBase, const_cast<void (**)(void)>(wmBaseListener),
                         const_cast<Library*>(lib));
        const QSize frame = window->frameGeometry().size();
        // The asks, then one far below the output that only a compositor keeping popups on the
        // output moves.
        QVector<Ask> all = asks;
        // With a frame 600 high this asks for y = 100600, and sliding in y is allowed.
        all.append({QRect(0, frame.height() + farBelow, 1, 1), false, true});
        struct Popup {
            void* surface = nullptr;
            void* xdgSurface = nullptr;
            void* popup = nullptr;
            Answer answer;
        };
        // Sized once and not resized afterwards: the listeners hold pointers to the answers inside
        // it.
        QVector<Popup> popups(all.size());
        for (int i = 0; i < all.size(); ++i) {
            const Ask& ask = all[i];
            Popup& p = popups[i];
            void* positioner = lib->marshalFlags(wmBase, wmBaseCreatePositioner,
                                                 &positionerInterface, 1, 0, nullptr);
            // At least 1 by 1, since a size of zero is a protocol error, which would end the whole
            // connection, Qt's included.
            lib->marshalFlags(positioner, positionerSetSize, nullptr, 1, 0,
                              std::max(1, ask.place.width()), std::max(1, ask.place.height()));
            // The anchor is the whole window, which the protocol asks it to stay within; the
            // offset carries the popup to the place asked for.
            lib->marshalFlags(positioner, positionerSetAnchorRect, nullptr, 1, 0, 0, 0,
                              std::max(1, frame.width()), std::max(1, frame.height()));
            lib->marshalFlags(positioner, positionerSetAnchor, nullptr, 1, 0, anchorTopLeft);
            lib->marshalFlags(positioner, positionerSetGravity, nullptr, 1, 0, gravityBottomRight);
            lib->marshalFlags(positioner, positionerSetConstraintAdjustment, nullptr, 1, 0,
                              (ask.slideX ? slideX : 0) | (ask.slideY ? slideY : 0));
            lib->marshalFlags(positioner, positionerSetOffset, nullptr, 1, 0, ask.place.x(),
                              ask.place.y());
            p.surface = lib->marshalFlags(compositorWrapper, compositorCreateSurface,
                                          lib->surfaceInterface, lib->version(compositorWrapper),
                                          0, nullptr);
            p.xdgSurface = lib->marshalFlags(wmBase, wmBaseGetXdgSurface, &xdgSurfaceInterface, 1,
                                             0, nullptr, p.surface);
            lib->addListener(p.xdgSurface, const_cast<void (**)(void)>(xdgSurfaceListener),
                             nullptr);
            p.popup = lib->marshalFlags(p.xdgSurface, xdgSurfaceGetPopup, &popupInterface, 1, 0,
                                        nullptr, parent, positioner);
            lib->addListener(p.popup, const_cast<void (**)(void)>(popupListener), &p.answer);
            // The popup took over the positioner's rules when it was created, so the positioner
            // can go at once.
            lib->marshalFlags(positioner, destroyRequest, nullptr, 1, marshalDestroy);
            // A commit without a picture: the compositor answers with a place and shows nothing.
            lib->marshalFlags(p.surface, surfaceCommit, nullptr, lib->version(p.surface), 0);
        }
        // One round trip serves all the popups: their configure events come in before it returns.
        lib->roundtripQueue(display, queue);
        QVector<QPoint> places;
        bool answered = true;
        for (Popup& p : popups) {
            answered = answered && p.answer.given;
            places.append(p.answer.place);
            // The order matters: the popup goes before its xdg_surface, and that before the
            // surface it was made from.
            lib->marshalFlags(p.popup, destroyRequest, nullptr, 1, marshalDestroy);
            lib->marshalFlags(p.xdgSurface, destroyRequest, nullptr, 1, marshalDestroy);
            lib->marshalFlags(p.surface, surfaceDestroy, nullptr, lib->version(p.surface),
                              marshalDestroy);
        }
        lib->marshalFlags(wmBase, destroyRequest, nullptr, 1, marshalDestroy);
        // Taking the extra place off leaves one place for each ask, in the same order.
        const QPoint far = places.isEmpty() ? QPoint() : places.takeLast();
        // A y still at 100600 for that frame means the compositor moves nothing, so its places
        // would say nothing about room. A far popup without an answer has y = 0 and passes here,
        // which is why answered is tested as well.
        const bool keepsPopupsOnOutput = far.y() < frame.height() + farBelow;
        qCInfo(lcProbe) << "popup places" << places << "asked" << asks.size()
                        << "answered" << answered << "kept on the output" << keepsPopupsOnOutput;
        if (answered && keepsPopupsOnOutput)
            result = places;
    }
    // The registry has no destroy request in the protocol, so just the client's side of it is
    // dropped.
    lib->destroyProxy(registry);
    lib->destroyWrapper(compositorWrapper);
    lib->destroyWrapper(displayWrapper);
    // The requests above are sent before the queue goes.
    lib->roundtripQueue(display, queue);
    // Last, once the proxies and wrappers that used the queue are gone.
    lib->destroyQueue(queue);
    return result;
}

#else

// Callers get the same empty result as on a platform other than Wayland.
std::optional<QVector<QPoint>> PopupProbe::ask(QWindow*, const QVector<Ask>&) {
    return std::nullopt;
}

#endif

} // namespace vitrine::toolkit

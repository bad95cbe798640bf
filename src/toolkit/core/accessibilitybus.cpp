// The accessibility bus pinged through libdbus, whose calls take a time limit, unlike the
// connection Qt's bridge opens.

#include "accessibilitybus.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstdio>

#if defined(VITRINE_HAS_QTDBUS)
#include <QAccessible>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QKeyEvent>
#endif

#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
#include <chrono>
#include <condition_variable>
#include <dbus/dbus.h>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#endif

namespace vitrine::toolkit {

#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
namespace {

// A bus that answers at all answers in a few milliseconds; the whole look may take this long.
constexpr int probeTimeoutMs = 1500;
constexpr int callTimeoutMs = probeTimeoutMs;

enum class Bus { Answers, Absent, Silent };

struct ConnectionCloser {
    void operator()(DBusConnection* connection) const {
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
    }
};
using Connection = std::unique_ptr<DBusConnection, ConnectionCloser>;

struct MessageUnref {
    void operator()(DBusMessage* message) const { dbus_message_unref(message); }
};
using Message = std::unique_ptr<DBusMessage, MessageUnref>;

// A call's outcome: the reply, or none with whether the bus kept silent past the time limit.
struct Reply {
    Message message;
    bool silent = false;
};

Reply call(DBusConnection* connection, DBusMessage* request) {
    DBusError error;
    dbus_error_init(&error);
    Reply reply;
    reply.message.reset(
        dbus_connection_send_with_reply_and_block(connection, request, callTimeoutMs, &error));
    if (!reply.message)
        reply.silent = dbus_error_has_name(&error, DBUS_ERROR_NO_REPLY) ||
                       dbus_error_has_name(&error, DBUS_ERROR_TIMEOUT);
    dbus_error_free(&error);
    return reply;
}

Message busMethod(const char* method) {
    return Message(dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS,
                                                DBUS_INTERFACE_DBUS, method));
}

// Opens a private connection and says Hello, which a bus answers only once it has taken the
// connection in: a stopped daemon accepts the socket but never answers.
Bus open(const char* address, Connection& connection) {
    DBusError error;
    dbus_error_init(&error);
    connection.reset(dbus_connection_open_private(address, &error));
    dbus_error_free(&error);
    if (!connection)
        return Bus::Absent;
    dbus_connection_set_exit_on_disconnect(connection.get(), false);
    const Message hello = busMethod("Hello");
    const Reply reply = call(connection.get(), hello.get());
    return reply.message ? Bus::Answers : reply.silent ? Bus::Silent : Bus::Absent;
}

// Where the accessibility bus is, as its launcher on the session bus tells Qt's bridge.
Bus askAddress(DBusConnection* session, std::string& address) {
    const Message hasOwner = busMethod("NameHasOwner");
    const char* name = "org.a11y.Bus";
    dbus_message_append_args(hasOwner.get(), DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID);
    const Reply owned = call(session, hasOwner.get());
    if (!owned.message)
        return owned.silent ? Bus::Silent : Bus::Absent;
    dbus_bool_t hasIt = false;
    if (!dbus_message_get_args(owned.message.get(), nullptr, DBUS_TYPE_BOOLEAN, &hasIt,
                               DBUS_TYPE_INVALID) ||
        !hasIt)
        return Bus::Absent;

    const Message getAddress(
        dbus_message_new_method_call(name, "/org/a11y/bus", name, "GetAddress"));
    const Reply reply = call(session, getAddress.get());
    if (!reply.message)
        return reply.silent ? Bus::Silent : Bus::Absent;
    const char* text = nullptr;
    if (!dbus_message_get_args(reply.message.get(), nullptr, DBUS_TYPE_STRING, &text,
                               DBUS_TYPE_INVALID) ||
        !text || !*text)
        return Bus::Absent;
    address = text;
    return Bus::Answers;
}

void goWithoutAccessibility(const char* why) {
    // Given an address of its own, Qt's bridge asks neither the session bus nor the X server
    // where the bus is; this one fails at once, so the bridge never connects.
    qputenv("AT_SPI_BUS_ADDRESS", "unix:path=/nonexistent/vitrine-no-accessibility-bus");
    qunsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
    std::fprintf(stderr,
                 "vitrine: %s does not answer; starting without accessibility (screen readers "
                 "will not see Vitrine in this run).\n",
                 why);
}

// Where the probe is, and what it found; shared with its thread, which may outlive the wait.
struct Probe {
    enum class Step { SessionBus, Launcher, AccessibilityBus, Done };
    std::mutex mutex;
    std::condition_variable finished;
    Step step = Step::SessionBus;
    bool silent = false;
};

void runProbe(Probe& probe, std::string address, const QByteArray& sessionAddress) {
    const auto reach = [&probe](Probe::Step step) {
        const std::lock_guard lock(probe.mutex);
        probe.step = step;
    };
    Bus found = Bus::Absent;
    Connection session;
    if (address.empty() && !sessionAddress.isEmpty()) {
        found = open(sessionAddress.constData(), session);
        if (found == Bus::Answers) {
            reach(Probe::Step::Launcher);
            found = askAddress(session.get(), address);
        }
    }
    if (!address.empty() && found != Bus::Silent) {
        reach(Probe::Step::AccessibilityBus);
        Connection accessibility;
        found = open(address.c_str(), accessibility);
    }
    const std::lock_guard lock(probe.mutex);
    probe.silent = found == Bus::Silent;
    if (!probe.silent)
        probe.step = Probe::Step::Done;
    probe.finished.notify_all();
}

} // namespace

void avoidHungAccessibilityBus() {
    const std::string address = qgetenv("AT_SPI_BUS_ADDRESS").toStdString();
    const QByteArray sessionAddress = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (address.empty() && sessionAddress.isEmpty())
        return;
    // libdbus waits for a bus's authentication without a time limit: the probe runs in a
    // thread of its own, left behind when a bus keeps silent (it ends if the bus wakes up).
    auto probe = std::make_shared<Probe>();
    std::thread([probe, address, sessionAddress] {
        runProbe(*probe, address, sessionAddress);
    }).detach();
    std::unique_lock lock(probe->mutex);
    const bool answered =
        probe->finished.wait_for(lock, std::chrono::milliseconds(probeTimeoutMs), [&probe] {
            return probe->step == Probe::Step::Done || probe->silent;
        });
    if (answered && !probe->silent)
        return;
    switch (probe->step) {
    case Probe::Step::SessionBus:
        // Qt's other uses of the session bus (the global menu, the theme) would wait as long:
        // none for this run.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        goWithoutAccessibility("the session bus (D-Bus)");
        break;
    case Probe::Step::Launcher:
        goWithoutAccessibility("the accessibility bus launcher (at-spi-bus-launcher)");
        break;
    case Probe::Step::AccessibilityBus:
    case Probe::Step::Done:
        goWithoutAccessibility("the accessibility bus (AT-SPI)");
        break;
    }
}

#else

void avoidHungAccessibilityBus() {}

#endif

#if defined(VITRINE_HAS_QTDBUS)

namespace {

// Takes the keys before Qt's bridge while its bus connection is down, and posts them to their
// receiver as the bridge does after its call fails: it lets posted keys through.
class KeysPastLostBus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) ||
            !event->spontaneous() || QDBusConnection(QStringLiteral("a11y")).isConnected())
            return false;
        QCoreApplication::postEvent(receiver, static_cast<QKeyEvent*>(event)->clone());
        return true;
    }
};

} // namespace

void passKeysOnOnceAccessibilityBusGoes() {
    QCoreApplication* application = QCoreApplication::instance();
    QDBusConnection session = QDBusConnection::sessionBus();
    if (!application || !session.isConnected())
        return;
    auto* watcher =
        new QDBusServiceWatcher(QStringLiteral("org.a11y.Bus"), session,
                                QDBusServiceWatcher::WatchForUnregistration, application);
    auto* keys = new KeysPastLostBus(watcher);
    QObject::connect(watcher, &QDBusServiceWatcher::serviceUnregistered, keys, [application, keys] {
        // Without the bridge at work, keys never went to the bus.
        if (!QAccessible::isActive())
            return;
        // The filter installed last runs first: ahead of the bridge's, whenever that came.
        application->removeEventFilter(keys);
        application->installEventFilter(keys);
    });
}

#else

void passKeysOnOnceAccessibilityBusGoes() {}

#endif

} // namespace vitrine::toolkit

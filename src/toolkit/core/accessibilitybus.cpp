// The accessibility bus pinged through libdbus, whose calls take a time limit, unlike the
// connection Qt's bridge opens.

#include "accessibilitybus.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstdio>

#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
#include <dbus/dbus.h>
#include <memory>
#include <string>
#endif

namespace vitrine::toolkit {

#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
namespace {

// Each call may take this long; a bus that answers at all answers in a few milliseconds.
constexpr int callTimeoutMs = 1000;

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

} // namespace

void avoidHungAccessibilityBus() {
    std::string address = qgetenv("AT_SPI_BUS_ADDRESS").toStdString();
    if (address.empty()) {
        const QByteArray sessionAddress = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        if (sessionAddress.isEmpty())
            return;
        Connection session;
        const Bus sessionBus = open(sessionAddress.constData(), session);
        if (sessionBus == Bus::Silent) {
            // Qt's other uses of the session bus (the global menu, the theme) would wait as
            // long: none for this run.
            qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
            goWithoutAccessibility("the session bus (D-Bus)");
            return;
        }
        if (sessionBus == Bus::Absent)
            return;
        const Bus launcher = askAddress(session.get(), address);
        if (launcher == Bus::Silent) {
            goWithoutAccessibility("the accessibility bus launcher (at-spi-bus-launcher)");
            return;
        }
        if (launcher == Bus::Absent)
            return;
    }
    Connection accessibility;
    if (open(address.c_str(), accessibility) == Bus::Silent)
        goWithoutAccessibility("the accessibility bus (AT-SPI)");
}

#else

void avoidHungAccessibilityBus() {}

#endif

} // namespace vitrine::toolkit

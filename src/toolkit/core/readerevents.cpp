// Sending a text change over AT-SPI the way readers read it.

#include "toolkit/core/readerevents.h"

#include <QAccessible>

#if defined(VITRINE_HAS_QTDBUS)
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#endif

#include <utility>

namespace vitrine::toolkit {

namespace {

QAccessible::UpdateHandler eventRecorder = nullptr;

#if defined(VITRINE_HAS_QTDBUS)
// Qt's bridge names its accessibility bus connection so, and its objects' paths so.
const QString bridgeConnection = QStringLiteral("a11y");
const QString pathPrefix = QStringLiteral("/org/a11y/atspi/accessible/");

// An AT-SPI object event from `changed`, as the bridge sends them.
void sendObjectEvent(QAccessibleInterface* changed, const QString& member, const QString& kind,
                     int detail, const QVariant& data) {
    if (!changed || !changed->isValid() || !QAccessible::isActive())
        return;
    QDBusConnection bus(bridgeConnection);
    if (!bus.isConnected())
        return;
    const QString path = pathPrefix + QString::number(QAccessible::uniqueId(changed));
    QDBusMessage message =
        QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"), member);
    // The application's root, as the bridge appends to every event.
    QDBusArgument root;
    root.beginStructure();
    root << bus.baseService() << QDBusObjectPath(pathPrefix + QStringLiteral("root"));
    root.endStructure();
    message << kind << detail << 0 << QVariant::fromValue(QDBusVariant(data))
            << QVariant::fromValue(root);
    bus.send(message);
}

void sendPropertyChange(QAccessibleInterface* changed, const char* property,
                        QAccessible::Text text) {
    if (changed && changed->isValid())
        sendObjectEvent(changed, QStringLiteral("PropertyChange"), QString::fromLatin1(property), 0,
                        changed->text(text));
}

void sendStateChange(QObject* changed, const char* state, bool on) {
    if (changed && QAccessible::isActive())
        sendObjectEvent(QAccessible::queryAccessibleInterface(changed),
                        QStringLiteral("StateChanged"), QString::fromLatin1(state), on ? 1 : 0, 0);
}
#else
void sendPropertyChange(QAccessibleInterface*, const char*, QAccessible::Text) {}
void sendStateChange(QObject*, const char*, bool) {}
#endif

} // namespace

void announceNameText(QAccessibleInterface* changed) {
    sendPropertyChange(changed, "accessible-name", QAccessible::Name);
}

void announceDescriptionText(QAccessibleInterface* changed) {
    sendPropertyChange(changed, "accessible-description", QAccessible::Description);
}

void announceNameText(QObject* changed) {
    if (changed && QAccessible::isActive())
        announceNameText(QAccessible::queryAccessibleInterface(changed));
}

void tellReaders(QAccessibleEvent* event) {
    if (eventRecorder)
        eventRecorder(event);
    QAccessible::updateAccessibility(event);
}

QAccessible::UpdateHandler installReaderEventRecorder(QAccessible::UpdateHandler recorder) {
    return std::exchange(eventRecorder, recorder);
}

void announceExpandedState(QObject* changed, bool expanded) {
    // Readers keep the states an event names; collapsed goes with expanded, or both stay set.
    sendStateChange(changed, "collapsed", !expanded);
    sendStateChange(changed, "expanded", expanded);
}

void announcePressedState(QObject* changed, bool pressed) {
    sendStateChange(changed, "pressed", pressed);
}

} // namespace vitrine::toolkit

// Sending a text change over AT-SPI the way readers read it.

#include "toolkit/core/readerevents.h"

#include "toolkit/core/atspibridge.h"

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

// Qt 6.8's bridge sends name and description changes with their texts (6.4's sends the object,
// which readers cannot speak) and has announcements; versions between were not seen.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
[[maybe_unused]] constexpr bool bridgeSendsTexts = true;
void sendAnnouncement(QObject* source, const QString& message) {
    QAccessibleAnnouncementEvent event(source, message);
    tellReaders(&event);
}
#else
[[maybe_unused]] constexpr bool bridgeSendsTexts = false;
void sendAnnouncement(QObject*, const QString&) {}
#endif

QAccessible::UpdateHandler eventRecorder = nullptr;

#if defined(VITRINE_HAS_QTDBUS)
// An AT-SPI object event from `changed`, as the bridge sends them.
void sendObjectEvent(QAccessibleInterface* changed, const QString& member, const QString& kind,
                     int detail, const QVariant& data) {
    if (!changed || !changed->isValid() || !QAccessible::isActive())
        return;
    QDBusConnection bus(atspi::bridgeConnection());
    if (!bus.isConnected())
        return;
    const QString path = atspi::objectPath(changed);
    QDBusMessage message =
        QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"), member);
    // The application's root, as the bridge appends to every event.
    QDBusArgument root;
    root.beginStructure();
    root << bus.baseService() << QDBusObjectPath(atspi::objectsPath() + QStringLiteral("/root"));
    root.endStructure();
    message << kind << detail << 0 << QVariant::fromValue(QDBusVariant(data))
            << QVariant::fromValue(root);
    bus.send(message);
}

// The (bus name, path) pair by which AT-SPI refers to an object.
QVariant reference(const QDBusConnection& bus, QAccessibleInterface* object) {
    QDBusArgument pair;
    pair.beginStructure();
    pair << bus.baseService() << QDBusObjectPath(atspi::objectPath(object));
    pair.endStructure();
    return QVariant::fromValue(pair);
}

void sendActiveDescendant(QObject* container, QAccessibleInterface* descendant) {
    if (!container || !descendant || !descendant->isValid() || !QAccessible::isActive())
        return;
    QDBusConnection bus(atspi::bridgeConnection());
    const QAccessibleInterface* parent = descendant->parent();
    sendObjectEvent(QAccessible::queryAccessibleInterface(container),
                    QStringLiteral("ActiveDescendantChanged"), QString(),
                    parent ? parent->indexOfChild(descendant) : -1, reference(bus, descendant));
}

void sendPropertyChange(QAccessibleInterface* changed, const char* property,
                        QAccessible::Text text) {
    if (!bridgeSendsTexts && changed && changed->isValid())
        sendObjectEvent(changed, QStringLiteral("PropertyChange"), QString::fromLatin1(property), 0,
                        changed->text(text));
}

void sendStateChange(QObject* changed, const char* state, bool on) {
    if (changed && QAccessible::isActive())
        sendObjectEvent(QAccessible::queryAccessibleInterface(changed),
                        QStringLiteral("StateChanged"), QString::fromLatin1(state), on ? 1 : 0, 0);
}
#else
void sendActiveDescendant(QObject*, QAccessibleInterface*) {}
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

void announceActiveDescendant(QObject* container, QAccessibleInterface* descendant) {
    if (!descendant)
        return;
    if (eventRecorder) {
        QAccessibleEvent event(descendant, QAccessible::ActiveDescendantChanged);
        eventRecorder(&event);
    }
    // Qt's bridge sends no such event itself.
    sendActiveDescendant(container, descendant);
}

void announce(QObject* source, const QString& message) {
    if (source && !message.isEmpty())
        sendAnnouncement(source, message);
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

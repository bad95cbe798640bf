// Answering readers' role questions in place of Qt's AT-SPI bridge, for the few roles it lacks.

#include "toolkit/core/readerroles.h"

#include "toolkit/core/atspibridge.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#if defined(VITRINE_HAS_QTDBUS)
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#endif

namespace vitrine::toolkit {

namespace {
// Kept on the object, which outlives any accessible interface Qt makes for it.
constexpr char roleProperty[] = "_vitrine_readerRole";
} // namespace

void setReaderRole(QObject* object, ReaderRole role) {
    object->setProperty(roleProperty, unsigned(role));
    answerReaderRoles();
}

std::optional<ReaderRole> readerRoleOf(QAccessibleInterface* accessible) {
    QObject* object = accessible && accessible->isValid() ? accessible->object() : nullptr;
    const QVariant role = object ? object->property(roleProperty) : QVariant();
    if (!role.isValid())
        return std::nullopt;
    return ReaderRole(role.toUInt());
}

#if defined(VITRINE_HAS_QTDBUS)
namespace {

const QString accessibleInterface = QStringLiteral("org.a11y.atspi.Accessible");

QString nameOf(ReaderRole role) {
    // As at-spi2-core spells them (atspi_role_get_name).
    switch (role) {
    case ReaderRole::Menu:
        return QStringLiteral("menu");
    case ReaderRole::ToggleButton:
        return QStringLiteral("toggle button");
    }
    return {};
}

std::optional<ReaderRole> readerRoleAt(const QString& path) {
    const QString below = atspi::objectsPath() + QLatin1Char('/');
    if (!path.startsWith(below))
        return std::nullopt;
    bool isNumber = false;
    const auto id = QStringView(path).mid(below.size()).toUInt(&isNumber);
    if (!isNumber)
        return std::nullopt;
    return readerRoleOf(QAccessible::accessibleInterface(id));
}

// Stands where the bridge's object stood: answers GetRole and GetRoleName for the objects given
// a role, hands everything else to the bridge unchanged.
class RoleAnswering : public QDBusVirtualObject {
public:
    RoleAnswering(QDBusVirtualObject* bridge, QObject* parent)
        : QDBusVirtualObject(parent)
        , m_bridge(bridge) {}

    QString introspect(const QString& path) const override {
        return m_bridge ? m_bridge->introspect(path) : QString();
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.type() == QDBusMessage::MethodCallMessage &&
            message.interface() == accessibleInterface) {
            const bool role = message.member() == QLatin1String("GetRole");
            if (role || message.member() == QLatin1String("GetRoleName")) {
                if (const auto own = readerRoleAt(message.path())) {
                    const QVariant answer =
                        role ? QVariant(unsigned(*own)) : QVariant(nameOf(*own));
                    return connection.send(message.createReply(answer));
                }
            }
        }
        return m_bridge && m_bridge->handleMessage(message, connection);
    }

private:
    QPointer<QDBusVirtualObject> m_bridge;
};

// Takes the bridge's place once it has one; false while it has none yet.
bool standInFrontOfBridge() {
    static QPointer<RoleAnswering> standing;
    QDBusConnection bus(atspi::bridgeConnection());
    if (!bus.isConnected())
        return false;
    auto* registered =
        qobject_cast<QDBusVirtualObject*>(bus.objectRegisteredAt(atspi::objectsPath()));
    if (!registered)
        return false;
    if (registered == standing)
        return true;
    // A bridge that made itself a new object (a reader's new bus) gets a new stand-in.
    delete standing;
    auto* standIn = new RoleAnswering(registered, qApp);
    bus.unregisterObject(atspi::objectsPath());
    if (!bus.registerVirtualObject(atspi::objectsPath(), standIn, QDBusConnection::SubPath)) {
        // Never leave the readers without Qt's own answers.
        bus.registerVirtualObject(atspi::objectsPath(), registered, QDBusConnection::SubPath);
        delete standIn;
        return true;
    }
    standing = standIn;
    return true;
}

// The bridge makes its object just after it turns active, and never while it answers a call:
// so from the event loop, trying again for a while if it is late.
void standInSoon(int triesLeft = 20) {
    QTimer::singleShot(triesLeft == 20 ? 0 : 250, qApp, [triesLeft] {
        if (QAccessible::isActive() && !standInFrontOfBridge() && triesLeft > 0)
            standInSoon(triesLeft - 1);
    });
}

class ReaderWatch : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override {
        if (active)
            standInSoon();
    }
};

} // namespace

void answerReaderRoles() {
    static bool watching = false;
    if (watching || !qApp)
        return;
    watching = true;
    static ReaderWatch watch;
    QAccessible::installActivationObserver(&watch);
    if (QAccessible::isActive())
        standInSoon();
}
#else
void answerReaderRoles() {}
#endif

} // namespace vitrine::toolkit

// Where Qt's AT-SPI bridge (6.4 and 6.8 read) serves its objects, for the few messages of ours
// sent or answered in its name. Qt's own choice, not public API.
#pragma once

#include <QAccessible>
#include <QString>

namespace vitrine::toolkit::atspi {

// The name of the bridge's connection to the accessibility bus.
inline QString bridgeConnection() {
    return QStringLiteral("a11y");
}

// The path below which the bridge serves every accessible, from one virtual object.
inline QString objectsPath() {
    return QStringLiteral("/org/a11y/atspi/accessible");
}

// The path by which readers know `accessible`.
inline QString objectPath(QAccessibleInterface* accessible) {
    return objectsPath() + QLatin1Char('/') + QString::number(QAccessible::uniqueId(accessible));
}

} // namespace vitrine::toolkit::atspi

// Looking a text up in the installed translation, falling back on the built-in text.

#include "localizedstring.h"

#include <QCoreApplication>

namespace vitrine::toolkit {

QString localizedString(const char* key, const char* storedUtf8) {
    // Without a translation for the id, Qt hands the id back. An empty translation is one the
    // translator has not written yet: the built-in text reads better than nothing.
    QString translated = qtTrId(key);
    if (!translated.isEmpty() && translated != QLatin1String(key))
        return translated;
    QString builtIn = QString::fromUtf8(storedUtf8);
    if (builtIn.startsWith(QChar(0x2021)))
        builtIn.remove(0, 1);
    return builtIn;
}

} // namespace vitrine::toolkit

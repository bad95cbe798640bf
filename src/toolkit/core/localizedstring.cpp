// Looking a text up in the installed translations, falling back on the built-in text.

#include "localizedstring.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTranslator>

namespace vitrine::toolkit {
namespace {

constexpr QChar kMark(0x2021);

// Asked directly rather than installed, so that no installed translation is ever shadowed by
// it and its texts keep their mark. Owned by the application object, as no Qt object may
// outlive it.
const QTranslator* builtIn() {
    static QPointer<QTranslator> translator;
    if (!translator && QCoreApplication::instance()) {
        translator = new QTranslator(QCoreApplication::instance());
        if (!translator->load(QString::fromLatin1(builtInTranslation)))
            qWarning("The program's built-in texts are missing from %s", builtInTranslation);
    }
    return translator;
}

} // namespace

QString builtInString(const char* id) {
    const QTranslator* translator = builtIn();
    return translator ? translator->translate(nullptr, id) : QString();
}

QString localizedString(const char* id) {
    // Without a translation for the id, Qt hands the id back. An empty text is a translator's
    // slip, not a wish for a blank button: it counts as missing.
    QString translated = qtTrId(id);
    if (!translated.isEmpty() && translated != QLatin1String(id))
        return translated;
    QString stored = builtInString(id);
    if (stored.startsWith(kMark))
        stored.remove(0, 1);
    return stored;
}

} // namespace vitrine::toolkit

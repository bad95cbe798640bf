// Choosing the language: the user's languages or --lang, and the translations installed for it.

#include "Language.h"

#include "CommandLine.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>
#include <memory>
#include <utility>

namespace vitrine {
namespace {

// No Qt object is owned by a static (see Shutdown_): the translators are let go by
// removeTranslations().
QList<QPointer<QTranslator>>& translatorSlots() {
    static QList<QPointer<QTranslator>> translators;
    return translators;
}

void installTranslator(const QString& file, const QString& folder) {
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(file, folder)) {
        QCoreApplication::installTranslator(translator.get());
        translatorSlots().append(translator.release());
    }
}

} // namespace

QString builtInLanguage() {
    return QStringLiteral("fr");
}

QStringList builtInTranslations() {
    QStringList languages;
    const QStringList files =
        QDir(QStringLiteral(":/i18n")).entryList({QStringLiteral("vitrine_*.qm")}, QDir::Files);
    for (const QString& file : files)
        languages << file.mid(8).chopped(3); // between "vitrine_" and ".qm"
    return languages;
}

QString languageToShow(const QStringList& uiLanguages, const QStringList& available) {
    for (const QString& entry : uiLanguages) {
        // "en-Latn-US" is tried whole, as "en_Latn_US", then as its language "en".
        QString whole = entry;
        whole.replace(QLatin1Char('-'), QLatin1Char('_'));
        const QString language = whole.section(QLatin1Char('_'), 0, 0).toLower();
        if (language == builtInLanguage())
            return builtInLanguage();
        for (const QString& name : {whole, language}) {
            for (const QString& code : available) {
                if (code.compare(name, Qt::CaseInsensitive) == 0)
                    return code;
            }
        }
    }
    return builtInLanguage();
}

// The start-up loads the translation of QLocale()'s language (vitrine_<code> from :/i18n),
// French being built in: making the forced language the default locale is how --lang reaches
// it. A language with no translation falls back to French, not to the desktop's language, so
// that what the user sees does not depend on where the request failed.
void forceLanguage(const QString& code) {
    const QLocale asked(code);
    if (asked.language() == QLocale::French) {
        QLocale::setDefault(asked);
        return;
    }
    if (asked.language() != QLocale::C) {
        QTranslator probe;
        if (probe.load(asked, QStringLiteral("vitrine"), QStringLiteral("_"),
                       QStringLiteral(":/i18n"))) {
            QLocale::setDefault(asked);
            return;
        }
    }
    print(stderr, QStringLiteral("vitrine: no translation for the language '%1'; showing the "
                                 "built-in French.\n")
                      .arg(code));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
}

// The only outside input: the user's languages pick the translation. Qt's own texts (a text
// field's context menu, standard buttons) follow in the same language, French included; where
// Qt's translations are not installed they stay as Qt has them.
void installTranslations() {
    const QString language = languageToShow(QLocale().uiLanguages(), builtInTranslations());
    if (language != builtInLanguage())
        installTranslator(QStringLiteral("vitrine_") + language, QStringLiteral(":/i18n"));
    installTranslator(QStringLiteral("qtbase_") + language,
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

void removeTranslations() {
    for (const QPointer<QTranslator>& translator : std::exchange(translatorSlots(), {})) {
        QCoreApplication::removeTranslator(translator);
        delete translator.data();
    }
}

} // namespace vitrine

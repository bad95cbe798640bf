// The language the program shows, in one place: the user's languages pick it, --lang forces
// it, and the start-up installs its translations.

#pragma once

#include <QString>
#include <QStringList>

namespace vitrine {

// The language the program's texts are written in: "fr".
QString builtInLanguage();
// The languages the program has a translation for, from the translations built into it ("en").
QStringList builtInTranslations();
// The language to show: the first of the user's interface languages, in order, that is the
// built-in language or has a translation among `available`; the built-in language when none
// does. "pt-BR" finds a "pt_BR" translation before a "pt" one.
QString languageToShow(const QStringList& uiLanguages, const QStringList& available);

// --lang: the language `code` is shown whatever the desktop's, when there is a translation for
// it; else the built-in French, said on stderr. Before the start-up.
void forceLanguage(const QString& code);

// The program's translation and Qt's own for the language to show, installed by the start-up
// and removed by the shut-down.
void installTranslations();
void removeTranslations();

} // namespace vitrine

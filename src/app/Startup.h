// The program's start-up and shut-down steps, in the order they run.

#pragma once

#include <QStringList>

namespace vitrine {

// The program's start-up, in its fixed order. `Main_` runs it and then the event loop, and
// returns the exit code; `Startup_` alone builds the application object, its menu bar and the
// main window (tests use it); `Shutdown_` lets them go: after the event loop, when the display
// is lost, and at the latest when the application object goes.
int Main_();
void Startup_();
void InitFileTypes_();
void NewAppInstance_();
void ApplicationAddMenuHandlers_();
void MakeDefaultView_();
void Shutdown_();

// The language the program's texts are written in: "fr".
QString builtInLanguage();
// The languages the program has a translation for, from the translations built into it ("en").
QStringList builtInTranslations();
// The language to show: the first of the user's interface languages, in order, that is the
// built-in language or has a translation among `available`; the built-in language when none
// does. "pt-BR" finds a "pt_BR" translation before a "pt" one.
QString chooseLanguage(const QStringList& uiLanguages, const QStringList& available);

} // namespace vitrine

// The program's start-up and shut-down steps, in the order they run.

#pragma once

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

} // namespace vitrine

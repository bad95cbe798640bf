#pragma once

namespace vitrine {

// The program's start-up, in its fixed order. `_Main` runs it and then the event loop, and
// returns the exit code; `_Startup` alone builds the application object, its menu bar and the
// main window (tests use it); `_Shutdown` lets them go.
int _Main();
void _Startup();
void _InitFileTypes();
void _NewAppInstance();
void _ApplicationAddMenuHandlers();
void _MakeDefaultView();
void _Shutdown();

} // namespace vitrine

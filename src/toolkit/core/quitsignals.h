// The signals by which a session or a shell asks the program to end.

#pragma once

#include <functional>

class QObject;

namespace vitrine::toolkit {

// SIGTERM, SIGINT and SIGHUP (a session ending, Ctrl+C, a closed terminal) would end the
// program on the spot, past its own shutdown. Caught, each becomes a call in the event loop.
// Catches them from now on; call it before the application object exists so that one coming
// during the start is kept until the loop runs.
void catchQuitSignals();
// Calls `quit` in the event loop for each caught signal, while `context` lives.
void onQuitSignal(QObject* context, std::function<void()> quit);

} // namespace vitrine::toolkit

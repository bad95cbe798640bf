// Quit signals turned into calls in the event loop, through a pipe the handler writes to.

#include "quitsignals.h"

#include <QObject>
#include <QSocketNotifier>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace vitrine::toolkit {
namespace {

#if defined(Q_OS_UNIX)
constexpr int quitSignals[] = {SIGTERM, SIGINT, SIGHUP};
int s_pipe[2] = {-1, -1};

// Only async-signal-safe calls here: the event loop does the rest.
void onSignal(int signal) {
    // The handler can interrupt code that is about to check errno, so the value write() may change
    // is put back.
    const int savedErrno = errno;
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(s_pipe[1], &byte, 1);
    errno = savedErrno;
}
#endif

} // namespace

void catchQuitSignals() {
#if defined(Q_OS_UNIX)
    // A repeat call stops at the first test. Non-blocking ends matter twice: a full pipe cannot
    // hang the handler, and the draining read returns once the pipe is empty.
    if (s_pipe[0] >= 0 || ::pipe2(s_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls that can be restarted resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signal : quitSignals)
        sigaction(signal, &action, nullptr);
#endif
}

void onQuitSignal(QObject* context, std::function<void()> quit) {
#if defined(Q_OS_UNIX)
    if (s_pipe[0] < 0)
        return;
    // Owned by `context`, so the watching ends with it.
    auto* notifier = new QSocketNotifier(s_pipe[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [quit = std::move(quit)] {
        char bytes[16];
        bool caught = false;
        // Empties the pipe, so SIGINT and SIGTERM both waiting give two bytes but one quit().
        while (::read(s_pipe[0], bytes, sizeof bytes) > 0)
            caught = true;
        if (caught)
            quit();
    });
#else
    Q_UNUSED(context);
    Q_UNUSED(quit);
#endif
}

} // namespace vitrine::toolkit

#pragma once
// A private X server with a window manager, for benchmarks that measure what a user's desktop
// runs: Xvfb picks a free display itself, openbox manages the windows (without one, windows
// never become active), and every program gets its own home under a temporary folder. Stops
// what it started, by process id, newest first.

#include <string>
#include <sys/types.h>
#include <vector>

namespace vitrine::bench {

// The environment of this process with some variables set (name=value) or replaced.
std::vector<std::string> environmentWith(const std::vector<std::string>& changes);

// A child process whose stdin and stdout are pipes to this one.
struct Child {
    pid_t pid = -1;
    int input = -1;  // its stdin
    int output = -1; // its stdout
};
// Starts `argv` with `environment`; stderr goes to /dev/null unless `keepStderr`.
bool spawnChild(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                Child& child, std::string& error, bool keepStderr = false);
// Reads a line of the child's output, without its newline; false at its end or after
// `timeoutMs`.
bool readLine(const Child& child, std::string& line, int timeoutMs);
// Stops a process: SIGTERM, then SIGKILL after 2 s.
void stopProcess(pid_t pid);
// Closes the pipes and waits for the child's end, killing it if it has not ended in time.
// Returns its exit status as waitpid gives it.
int finishChild(Child& child, int timeoutMs);

class XSession {
public:
    XSession() = default;
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;
    ~XSession();

    bool start(std::string& error);
    // The environment for a program shown on this display: DISPLAY, QT_QPA_PLATFORM=xcb and
    // the private home.
    std::vector<std::string> environment() const;
    const std::string& display() const { return m_display; }
    // The private home; XDG folders runtime, config, cache and data under it.
    const std::string& home() const { return m_home; }

private:
    std::string m_display;
    std::string m_home;
    std::vector<pid_t> m_started;
};

} // namespace vitrine::bench

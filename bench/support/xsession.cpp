/*
 * Gives a benchmark a private X server with a window manager and a throwaway home, on top of small
 * helpers that spawn, read from and end child processes. A child is handled through its process id
 * and two pipe ends, which the caller must close, and it must be reaped once, by finishChild,
 * stopProcess or the caller's own wait. XSession starts Xvfb, learns its display number, starts
 * openbox on it and polls until the window manager has announced itself. Its destructor undoes
 * this in reverse.
 */
#include "xsession.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace vitrine::bench {

namespace {

using Clock = std::chrono::steady_clock;

int remainingMs(Clock::time_point deadline) {
    // Never negative, because poll() takes a negative timeout as a wait without end.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? int(left) : 0;
}

// The pointers lead into `strings`, which must stay alive and unchanged while they are used. The
// closing null marks the end of the array for posix_spawnp.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (std::string& s : strings)
        result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

bool wmIsUp(const std::vector<std::string>& environment) {
    Child probe;
    std::string error;
    if (!spawnChild({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, environment, probe, error))
        return false;
    std::string line;
    const bool read = readLine(probe, line, 2000);
    finishChild(probe, 2000);
    // xprop prints "window id # ..." once a window manager has set this property on the root
    // window, and a "not found" text before that.
    return read && line.find("window id") != std::string::npos;
}

} // namespace

void stopProcess(pid_t pid) {
    kill(pid, SIGTERM);
    // SIGTERM gets 100 rounds of 20 ms, about two seconds, before SIGKILL. The process must be a
    // child not yet reaped, or waitpid never returns its id.
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

std::vector<std::string> environmentWith(const std::vector<std::string>& changes) {
    std::vector<std::string> result;
    for (char** variable = environ; *variable; ++variable) {
        const std::string entry(*variable);
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const std::string& change : changes)
            replaced = replaced || change.substr(0, change.find('=')) == name;
        if (!replaced)
            result.push_back(entry);
    }
    result.insert(result.end(), changes.begin(), changes.end());
    return result;
}

bool spawnChild(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                Child& child, std::string& error, bool keepStderr) {
    int in[2];
    int out[2];
    // Close-on-exec keeps these ends out of this child and of those spawned later; a stray copy of
    // a write end would hold back the end of file. The copies made by dup2 below do not inherit
    // the flag, so the child keeps its standard streams.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
        error = std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    if (!keepStderr)
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // posix_spawnp wants non-const strings, so it gets copies, which live until the call has
    // returned.
    std::vector<std::string> args = argv;
    std::vector<std::string> env = environment;
    const std::vector<char*> argp = pointers(args);
    const std::vector<char*> envp = pointers(env);
    const int spawned =
        posix_spawnp(&child.pid, argp[0], &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // With its own copy of the write end still open, this process would never see the end of the
    // child's output.
    close(in[0]);
    close(out[1]);
    // posix_spawnp returns the error number, so errno is not consulted.
    if (spawned != 0) {
        close(in[1]);
        close(out[0]);
        error = argv[0] + ": " + std::strerror(spawned);
        return false;
    }
    child.input = in[1];
    child.output = out[0];
    return true;
}

bool readLine(const Child& child, std::string& line, int timeoutMs) {
    line.clear();
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Reading byte by byte leaves whatever follows the newline in the pipe for the next call.
        // The deadline covers the whole line, so a slow trickle does not extend it. Output that
        // ends without a newline counts as a failure, though `line` then holds what came.
        pollfd fd{child.output, POLLIN, 0};
        if (poll(&fd, 1, remainingMs(deadline)) <= 0)
            return false;
        char c = 0;
        if (read(child.output, &c, 1) != 1)
            return false;
        if (c == '\n')
            return true;
        line += c;
    }
}

int finishChild(Child& child, int timeoutMs) {
    // Closing the input first lets a child that reads it see the end and leave by itself. The -1
    // left behind keeps a second call from closing a descriptor number that has since been reused.
    if (child.input >= 0)
        close(std::exchange(child.input, -1));
    if (child.output >= 0)
        close(std::exchange(child.output, -1));
    if (child.pid <= 0)
        return -1;
    int status = 0;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (waitpid(child.pid, &status, WNOHANG) == 0) {
        // With a timeout of 0, a child still running at the first look is killed at once. The
        // result is the raw wait status, to be read with WIFEXITED and its kin.
        if (remainingMs(deadline) == 0) {
            kill(child.pid, SIGKILL);
            waitpid(child.pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    child.pid = -1;
    return status;
}

XSession::~XSession() {
    // The window manager goes before its server, and the home is removed last, when neither can
    // write to it any more.
    for (auto pid = m_started.rbegin(); pid != m_started.rend(); ++pid)
        stopProcess(*pid);
    if (!m_home.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_home, ignored);
    }
}

bool XSession::start(std::string& error) {
    char home[] = "/tmp/vitrine-bench-XXXXXX";
    if (!mkdtemp(home)) {
        error = std::strerror(errno);
        return false;
    }
    m_home = home;
    for (const char* sub : {"/runtime", "/config", "/cache", "/data"})
        mkdir((m_home + sub).c_str(), 0700);

    // Xvfb writes the display number to a pipe once it listens.
    Child server;
    if (!spawnChild({"Xvfb", "-displayfd", "1", "-screen", "0", "1600x1200x24", "-nolisten", "tcp",
                     "-noreset"},
                    environmentWith({}), server, error)) {
        return false;
    }
    // Recorded before the read, so the destructor stops the server even if it never names its
    // display.
    m_started.push_back(server.pid);
    std::string number;
    const bool got = readLine(server, number, 10000);
    close(server.input);
    close(server.output);
    if (!got || number.empty()) {
        error = "Xvfb did not say its display";
        return false;
    }
    // "7" becomes ":7". environment() uses it, so openbox can only be started after this.
    m_display = ":" + number;

    Child wm;
    if (!spawnChild({"openbox", "--sm-disable"}, environment(), wm, error))
        return false;
    m_started.push_back(wm.pid);
    close(wm.input);
    close(wm.output);
    const auto deadline = Clock::now() + std::chrono::seconds(15);
    // The deadline is checked after a failed probe, and a probe may itself take a few seconds, so
    // the wait can run somewhat past 15 s.
    while (!wmIsUp(environment())) {
        if (remainingMs(deadline) == 0) {
            error = "openbox did not come up";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

std::vector<std::string> XSession::environment() const {
    // The home and XDG folders keep the user's own settings and caches out of the measurements,
    // and the memory backend does the same for GSettings.
    return environmentWith({"DISPLAY=" + m_display, "QT_QPA_PLATFORM=xcb", "HOME=" + m_home,
                            "XDG_RUNTIME_DIR=" + m_home + "/runtime",
                            "XDG_CONFIG_HOME=" + m_home + "/config",
                            "XDG_CACHE_HOME=" + m_home + "/cache",
                            "XDG_DATA_HOME=" + m_home + "/data", "GSETTINGS_BACKEND=memory"});
}

} // namespace vitrine::bench

/*
 * Brings up the processes a screen reader depends on, in dependency order, on an X display that is
 * already running. start() writes the settings files, then launches the session bus, the
 * accessibility bus, its registry, speech-dispatcher and Orca, waiting for a sign of life from one
 * before going on to the next. The address the session bus prints lands in m_sessionBus, and
 * environment() builds on it for the later processes and for the programs to be read. Process ids
 * collect in m_started, which the destructor walks backwards, so a start() that fails halfway
 * still gets cleaned up.
 */
#include "screenreader.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace vitrine::bench {

namespace {

const char* const busLauncher = "/usr/libexec/at-spi-bus-launcher";
const char* const registry = "/usr/libexec/at-spi2-registryd";
const char* const speechModules = "/usr/lib/speech-dispatcher-modules";

// speech-dispatcher cannot open a sound device here and stops answering after a sentence or
// two: its one output module is the tests' own, beside the session bus's configuration, which
// writes each message to a file rather than saying it.
std::string captureModule() {
    return (std::filesystem::path(VITRINE_SESSION_BUS_CONFIG).parent_path() / "speech-capture")
        .string();
}
// "capture.conf" is a bare name because start() writes that file into the modules folder beside
// speechd.conf.
std::string speechConfig() {
    return "AudioOutputMethod \"libao\"\nAddModule \"capture\" \"" + captureModule() +
           "\" \"capture.conf\"\nDefaultModule \"capture\"\n";
}
// Speech on, and a settings file at all: without one Orca takes the run for its first.
const char* const orcaSettings =
    R"({"general": {"enableSpeech": true, "firstStart": false, "enableSound": false,)"
    R"( "enableBraille": false, "enableMouseReview": false},)"
    R"( "profiles": {"default": {"profile": ["Default", "default"], "pronunciations": {},)"
    R"( "keybindings": {}}}, "pronunciations": {}, "keybindings": {}})";

// The search resumes where the inserted text begins, so `with` must not contain `what`, or the
// loop would not end. "@DIR@/bus" with "/tmp/h/runtime" gives "/tmp/h/runtime/bus".
std::string replaced(std::string text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.replace(at, what.size(), with);
    return text;
}

bool write(const std::string& path, const std::string& text) {
    std::ofstream file(path);
    file << text;
    return bool(file);
}

bool inPath(const std::string& tool) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    for (;;) {
        // At the last folder `end` is npos and substr takes the rest of the string.
        // "/usr/bin:/bin" gives "/usr/bin" (start 0, end 8), then "/bin" (start 9, end npos).
        const std::size_t end = folders.find(':', start);
        if (access((folders.substr(start, end - start) + "/" + tool).c_str(), X_OK) == 0)
            return true;
        if (end == std::string::npos)
            return false;
        start = end + 1;
    }
}

// The first line a command prints, within `timeoutMs`; empty when it printed none.
std::string firstLine(const std::vector<std::string>& argv,
                      const std::vector<std::string>& environment, int timeoutMs) {
    // The error text is dropped on purpose: callers poll, so a failed launch is just an empty line
    // and another try. Reading and finishing each get `timeoutMs`, so one call can last about
    // twice that.
    Child child;
    std::string error;
    std::string line;
    if (spawnChild(argv, environment, child, error))
        readLine(child, line, timeoutMs);
    finishChild(child, timeoutMs);
    return line;
}

// The condition is tried before the clock is looked at, so it runs at least once. The deadline is
// checked between tries and does not interrupt one, so a slow condition can overrun the timeout.
template <typename Predicate> bool waitFor(Predicate ready, std::chrono::seconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!ready()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// `base` with some variables set (name=value) or replaced.
std::vector<std::string> with(const std::vector<std::string>& base,
                              const std::vector<std::string>& changes) {
    // Names are compared up to the "=", so "PATH=/a" removes "PATH=/b" but leaves "PATHEXT=x". Old
    // entries must go, since with a name present twice it would depend on the program which value
    // counts.
    std::vector<std::string> result;
    for (const std::string& entry : base) {
        bool replaced = false;
        for (const std::string& change : changes)
            replaced =
                replaced || change.substr(0, change.find('=')) == entry.substr(0, entry.find('='));
        if (!replaced)
            result.push_back(entry);
    }
    result.insert(result.end(), changes.begin(), changes.end());
    return result;
}

// dbus-send indents a literal reply with spaces, which would spoil the address. Text made of
// nothing but blanks and quotes comes back empty, which start() takes as no answer yet.
std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\"");
    const std::size_t last = text.find_last_not_of(" \t\"");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

} // namespace

// Programs started by bare name are looked up on PATH; those started by full path are tested at
// that path.
std::vector<std::string> ScreenReaderSession::missingTools() {
    std::vector<std::string> missing;
    for (const char* tool : {"orca", "speech-dispatcher", "dbus-daemon", "dbus-send"})
        if (!inPath(tool))
            missing.emplace_back(tool);
    if (access(captureModule().c_str(), X_OK) != 0)
        missing.emplace_back(captureModule());
    for (const char* tool : {busLauncher, registry})
        if (access(tool, X_OK) != 0)
            missing.emplace_back(tool);
    return missing;
}

// Newest first, so that clients go before the buses they are connected to.
ScreenReaderSession::~ScreenReaderSession() {
    for (auto pid = m_started.rbegin(); pid != m_started.rend(); ++pid)
        stopProcess(*pid);
}

bool ScreenReaderSession::startProcess(const std::vector<std::string>& argv,
                                       const std::vector<std::string>& environment,
                                       std::string& error) {
    // Its output goes nowhere: into a pipe closed at once, the first line would end it (the
    // registry says it is running). The shell gives its process id to the command.
    std::vector<std::string> quiet = {"sh", "-c", "exec \"$0\" \"$@\" >/dev/null 2>&1"};
    // After the script, sh takes the first word as $0 and the rest as "$@", so the command and its
    // arguments pass through unsplit even with spaces in them.
    quiet.insert(quiet.end(), argv.begin(), argv.end());
    Child child;
    // Success here means the shell started. A command that cannot be run shows up later, when the
    // wait in start() times out.
    if (!spawnChild(quiet, environment, child, error))
        return false;
    close(child.input);
    close(child.output);
    m_started.push_back(child.pid);
    return true;
}

bool ScreenReaderSession::start(std::string& error) {
    const std::string root = m_display.home() + "/reader";
    std::filesystem::create_directories(root + "/speechd/modules");
    const std::string spoken = root + "/spoken.txt";
    const std::string busConfig = root + "/session-bus.conf";
    std::ifstream configFile(VITRINE_SESSION_BUS_CONFIG);
    const std::string sessionBusConfig((std::istreambuf_iterator<char>(configFile)),
                                       std::istreambuf_iterator<char>());
    // An empty configuration text also covers a file that could not be opened. The spoken file has
    // to exist and be empty from the start: the last wait reads its size and takes more than 0
    // bytes as Orca's first words.
    if (sessionBusConfig.empty() ||
        !write(busConfig, replaced(sessionBusConfig, "@DIR@", m_display.home() + "/runtime")) ||
        !write(root + "/speechd/speechd.conf", speechConfig()) ||
        !write(root + "/speechd/modules/capture.conf", "CaptureFile \"" + spoken + "\"\n") ||
        !write(spoken, "") || !write(m_display.home() + "/.libao", "default_driver=null\n")) {
        error = "cannot write the screen reader's settings under " + root;
        return false;
    }
    std::filesystem::create_directories(m_display.home() + "/data/orca");
    write(m_display.home() + "/data/orca/user-settings.conf", orcaSettings);

    Child bus;
    // Launched directly rather than through startProcess(), because its output carries the
    // address. --nofork keeps the daemon under the recorded process id.
    if (!spawnChild({"dbus-daemon", "--config-file=" + busConfig, "--print-address", "--nofork"},
                    m_display.environment(), bus, error))
        return false;
    // Recorded before the address is read, so the bus is stopped even if it stays silent.
    m_started.push_back(bus.pid);
    const bool gotAddress = readLine(bus, m_sessionBus, 10000);
    close(bus.input);
    close(bus.output);
    if (!gotAddress || m_sessionBus.empty()) {
        error = "dbus-daemon did not say its address";
        return false;
    }
    // Needs m_sessionBus, hence after the address is read. The speech address names the socket
    // speech-dispatcher opens further down.
    const std::vector<std::string> session =
        with(environment(), {"SPEECHD_ADDRESS=unix_socket:" + root + "/speechd.sock"});

    if (!startProcess({busLauncher, "--launch-immediately"}, session, error))
        return false;
    std::string accessibilityBus;
    if (!waitFor(
            [&] {
                accessibilityBus = trimmed(
                    firstLine({"dbus-send", "--session", "--print-reply=literal",
                               "--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress"},
                              session, 2000));
                return !accessibilityBus.empty();
            },
            std::chrono::seconds(15))) {
        error = "the accessibility bus did not come up";
        return false;
    }
    // Started here rather than by the bus on first use, which would leave it out of reach.
    if (!startProcess({registry}, with(session, {"AT_SPI_BUS_ADDRESS=" + accessibilityBus}), error))
        return false;
    // A running registry process is not enough: it must own its name on the accessibility bus. A
    // "false" reply or none means another try.
    if (!waitFor(
            [&] {
                return firstLine({"dbus-send", "--bus=" + accessibilityBus, "--print-reply=literal",
                                  "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                                  "org.freedesktop.DBus.NameHasOwner",
                                  "string:org.a11y.atspi.Registry"},
                                 session, 2000)
                           .find("true") != std::string::npos;
            },
            std::chrono::seconds(15))) {
        error = "the accessibility registry did not come up";
        return false;
    }

    const std::string socket = root + "/speechd.sock";
    // --run-single keeps it in the foreground, under the recorded process id, and a timeout of 0
    // stops it from quitting while it has no clients.
    if (!startProcess({"speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir",
                       root + "/speechd", "--module-dir", speechModules, "--communication-method",
                       "unix_socket", "--socket-path", socket, "--log-dir", root},
                      session, error))
        return false;
    if (!waitFor([&] { return access(socket.c_str(), F_OK) == 0; }, std::chrono::seconds(15))) {
        error = "speech-dispatcher did not open its socket";
        return false;
    }
    // Orca's single-instance check would end (with --replace) or give way to every other Orca
    // of the user on the machine, a desktop's or a test's: first on its PATH, this folder's
    // pgrep finds none.
    const std::string alone =
        (std::filesystem::path(VITRINE_SESSION_BUS_CONFIG).parent_path() / "orca-alone").string();
    const char* path = std::getenv("PATH");
    if (!startProcess({"orca"},
                      with(session, {"PATH=" + alone + ":" + (path ? path : "/usr/bin:/bin")}),
                      error))
        return false;
    // startProcess() has just appended this id, and the shell's exec made it Orca's own.
    m_reader = m_started.back();
    // It says so when it is ready.
    if (!waitFor([&] { return std::filesystem::file_size(spoken) > 0; },
                 std::chrono::seconds(30))) {
        error = "Orca said nothing in 30 s";
        return false;
    }
    return true;
}

// Useful once start() has read the bus address; before that the address is empty. A bus address
// inherited from the desktop is replaced, which keeps programs on the private bus.
std::vector<std::string> ScreenReaderSession::environment() const {
    return with(m_display.environment(),
                {"DBUS_SESSION_BUS_ADDRESS=" + m_sessionBus, "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"});
}

} // namespace vitrine::bench

// Start-up to the main window's first paint, beside an empty main window of the same size with
// the same menu bar, and the peak memory of each. Every sample is a fresh process (this program
// run again with --child=...), so that loading the libraries, the font database and the style
// are paid in each sample as a user pays them.

#include "app/MenuBar1.h"
#include "app/Startup.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr const char* childFlag = "--child=";
constexpr const char* emptyWindow = "empty";
constexpr const char* mainWindow = "main";

// ----- in the child: build one window, report the peak memory once it has painted -----------

long peakResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

// Reports as soon as the first paint pass of a main window is over: a zero timer runs only
// after the whole pass (every child painted, the backing store flushed) has returned.
class FirstPaintReporter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType() &&
            qobject_cast<QMainWindow*>(static_cast<QWidget*>(watched)->window())) {
            m_seen = true;
            QTimer::singleShot(0, this, [] {
                std::printf("%ld\n", peakResidentKilobytes());
                std::fflush(stdout);
                // What comes after the first paint is not measured: skip the teardown.
                std::_Exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

int runChild(const std::string& kind) {
    int argc = 1;
    char name[] = "startup_bench";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    FirstPaintReporter reporter;
    application.installEventFilter(&reporter);

    std::unique_ptr<QMainWindow> empty;
    if (kind == mainWindow) {
        vitrine::_Startup();
    } else if (kind == emptyWindow) {
        // The program's own menu bar on a bare main window whose content area has the main
        // window's size.
        empty = std::make_unique<QMainWindow>();
        empty->setMenuBar(vitrine::MenuBar1::instance().widgetFor(empty.get()));
        empty->setWindowTitle(QStringLiteral("Je suis une fenêtre classique"));
        empty->resize(1040, 740 + empty->menuBar()->sizeHint().height());
        empty->show();
    } else {
        std::fprintf(stderr, "unknown child kind: %s\n", kind.c_str());
        return 2;
    }
    return QApplication::exec();
}

// ----- in the parent: one child per sample ---------------------------------------------------

struct Sample {
    double seconds;
    double peakMegabytes;
    // The child's own processor time: on a busy machine it varies less than the wall clock.
    double cpuSeconds;
};

std::map<std::string, std::vector<Sample>>& samples() {
    static std::map<std::string, std::vector<Sample>> all;
    return all;
}

// Runs a child and returns the time from its spawn to its report, and its peak memory.
bool runSample(const std::string& kind, Sample& sample, std::string& error) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        error = std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    // Qt's warnings about the off-screen platform would only clutter the table.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string flag = std::string(childFlag) + kind;
    char self[] = "/proc/self/exe";
    char* argv[] = {self, flag.data(), nullptr};

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        error = std::strerror(spawned);
        return false;
    }
    std::string line;
    char c = 0;
    while (read(pipeFds[0], &c, 1) == 1 && c != '\n')
        line += c;
    const auto end = std::chrono::steady_clock::now();
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (line.empty() || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "the child did not report its first paint";
        return false;
    }
    sample.seconds = std::chrono::duration<double>(end - start).count();
    sample.peakMegabytes = static_cast<double>(std::stol(line)) / 1024.0;
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    sample.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return true;
}

void firstPaint(benchmark::State& state, const std::string& kind) {
    for (auto _ : state) {
        Sample sample{};
        std::string error;
        if (!runSample(kind, sample, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(sample.seconds);
        state.counters["peak_rss_MB"] = sample.peakMegabytes;
        state.counters["cpu_ms"] = sample.cpuSeconds * 1e3;
        samples()[kind].push_back(sample);
    }
}

void BM_EmptyWindowFirstPaint(benchmark::State& state) {
    firstPaint(state, emptyWindow);
}
void BM_MainWindowFirstPaint(benchmark::State& state) {
    firstPaint(state, mainWindow);
}

constexpr int repetitions = 25;
BENCHMARK(BM_EmptyWindowFirstPaint)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(repetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_MainWindowFirstPaint)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(repetitions)
    ->ReportAggregatesOnly(true);

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// The two figures the goal is stated in: the main window's median time and peak memory as
// multiples of the empty window's.
void printRatios() {
    auto medianOf = [](const std::string& kind, double Sample::*field) {
        std::vector<double> values;
        for (const Sample& sample : samples()[kind])
            values.push_back(sample.*field);
        return median(values);
    };
    const double emptyTime = medianOf(emptyWindow, &Sample::seconds);
    const double mainTime = medianOf(mainWindow, &Sample::seconds);
    const double emptyPeak = medianOf(emptyWindow, &Sample::peakMegabytes);
    const double mainPeak = medianOf(mainWindow, &Sample::peakMegabytes);
    const double emptyCpu = medianOf(emptyWindow, &Sample::cpuSeconds);
    const double mainCpu = medianOf(mainWindow, &Sample::cpuSeconds);
    if (emptyTime <= 0 || emptyPeak <= 0 || emptyCpu <= 0)
        return;
    std::printf("\nfirst paint, median of %zu fresh processes each:\n",
                samples()[mainWindow].size());
    std::printf("                 wall clock   processor   peak RSS\n");
    std::printf("  empty window  %8.1f ms  %7.1f ms  %6.1f MB\n", emptyTime * 1e3, emptyCpu * 1e3,
                emptyPeak);
    std::printf("  main window   %8.1f ms  %7.1f ms  %6.1f MB\n", mainTime * 1e3, mainCpu * 1e3,
                mainPeak);
    std::printf("  main / empty  %8.2f x   %7.2f x   %6.2f x   (goal: x1.35 time, x1.15 memory)\n",
                mainTime / emptyTime, mainCpu / emptyCpu, mainPeak / emptyPeak);
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], childFlag, std::strlen(childFlag)) == 0)
            return runChild(argv[i] + std::strlen(childFlag));
    }
    // The children inherit this: they paint off screen unless told otherwise.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Samples of the two kinds alternate at random, so that a change in the machine's load
    // weighs on both alike.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printRatios();
    return 0;
}

// Start-up to the main window's first paint, beside a plain empty QMainWindow of the same size
// with a three-menu bar, and the peak memory of each. Every sample is a fresh process (this
// program run again with --child=...), so that loading the libraries, the font database and the
// style are paid in each sample as a user pays them. The two kinds alternate, pair by pair, in
// a drawn order, off screen and then on a private X server with a window manager, each among a
// clean machine's fonts (DejaVu's only) and among a desktop's thousands (Noto's, with its CJK and
// extra fonts), chosen by a fontconfig file; the goals are judged on the median of the pairs'
// ratios.

#include "program/Startup.h"
#include "support/goals.h"
#include "support/xsession.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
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
#include <random>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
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
        vitrine::Startup_();
    } else if (kind == emptyWindow) {
        // What any program shows at least: a main window of the same size with three menus.
        empty = std::make_unique<QMainWindow>();
        const char* const menus[3][7] = {
            {"Fichier", "Nouveau", "Fermer", "Quitter", nullptr},
            {"Edition", "Annuler", "Couper", "Copier", "Coller", "Effacer", "Tout sélectionner"},
            {"Fenêtre", nullptr}};
        for (const auto& items : menus) {
            QMenu* menu = empty->menuBar()->addMenu(QString::fromUtf8(items[0]));
            for (int i = 1; i < 7 && items[i]; ++i)
                menu->addAction(QString::fromUtf8(items[i]));
        }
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

// Runs a child and returns the time from its spawn to its report, and its peak memory.
bool runSample(const std::string& kind, const std::vector<std::string>& environment, Sample& sample,
               std::string& error) {
    char self[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        error = "cannot find this program";
        return false;
    }
    const auto start = std::chrono::steady_clock::now();
    vitrine::bench::Child child;
    if (!vitrine::bench::spawnChild({self, std::string(childFlag) + kind}, environment, child,
                                    error))
        return false;
    std::string line;
    const bool reported = vitrine::bench::readLine(child, line, 30000);
    const auto end = std::chrono::steady_clock::now();
    const pid_t pid = child.pid;
    child.pid = -1; // reaped here, for its resource use
    vitrine::bench::finishChild(child, 0);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!reported || line.empty() || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "the child did not report its first paint";
        return false;
    }
    sample.seconds = std::chrono::duration<double>(end - start).count();
    sample.peakMegabytes = static_cast<double>(std::stol(line)) / 1024.0;
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    sample.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return true;
}

constexpr int kPairs = 25;

struct Figures {
    std::string platform, fonts; // what the figures were measured on
    std::vector<double> emptyMs, mainMs, timeRatio, cpuRatio, memoryRatio, emptyMB, mainMB;
};
std::map<std::string, Figures>& figures() {
    static std::map<std::string, Figures> all;
    return all;
}

void firstPaints(benchmark::State& state, const std::string& platform, const std::string& fonts,
                 const std::vector<std::string>& environment) {
    Figures& f = figures()[platform + ", " + fonts];
    f.platform = platform;
    f.fonts = fonts;
    // A disturbance of the machine that comes back at a steady pace (a memory monitor's scan,
    // say) can fall in step with the pairs and always on the same kind: each pair's order is
    // drawn, and each sample waits a drawn few milliseconds before it starts.
    std::mt19937 draw(20261214);
    std::uniform_int_distribution<int> pauseMs(0, 40);
    const auto sample = [&](const char* kind, Sample& into, std::string& error) {
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs(draw)));
        return runSample(kind, environment, into, error);
    };
    for (auto _ : state) {
        for (int pair = 0; pair < kPairs; ++pair) {
            Sample empty{};
            Sample main{};
            std::string error;
            const bool emptyFirst = draw() % 2 == 0;
            const bool ran =
                emptyFirst ? sample(emptyWindow, empty, error) && sample(mainWindow, main, error)
                           : sample(mainWindow, main, error) && sample(emptyWindow, empty, error);
            if (!ran) {
                state.SkipWithError(error.c_str());
                return;
            }
            f.emptyMs.push_back(empty.seconds * 1e3);
            f.mainMs.push_back(main.seconds * 1e3);
            f.emptyMB.push_back(empty.peakMegabytes);
            f.mainMB.push_back(main.peakMegabytes);
            f.timeRatio.push_back(main.seconds / empty.seconds);
            f.cpuRatio.push_back(main.cpuSeconds / empty.cpuSeconds);
            f.memoryRatio.push_back(main.peakMegabytes / empty.peakMegabytes);
        }
    }
    const auto median = [](const std::vector<double>& v) {
        return vitrine::bench::spreadOf(v).median;
    };
    state.counters["empty_ms"] = median(f.emptyMs);
    state.counters["main_ms"] = median(f.mainMs);
    state.counters["time_ratio"] = median(f.timeRatio);
    state.counters["memory_ratio"] = median(f.memoryRatio);
}

// The font sets, each a fontconfig file of bench/support/fonts.
struct FontSet {
    const char* name;
    const char* file;
};
constexpr FontSet kFontSets[] = {{"clean machine's fonts", "clean-machine.conf"},
                                 {"desktop fonts", "desktop.conf"}};

std::string fontconfigFile(const FontSet& fonts) {
    return std::string(VITRINE_BENCH_FONTS_DIR) + "/" + fonts.file;
}

// How many fonts a font set has, as fontconfig lists them.
int fontCount(const FontSet& fonts) {
    const std::string command =
        "FONTCONFIG_FILE='" + fontconfigFile(fonts) + "' fc-list 2>/dev/null";
    FILE* list = popen(command.c_str(), "r");
    if (!list)
        return -1;
    int lines = 0;
    for (int c = std::fgetc(list); c != EOF; c = std::fgetc(list))
        lines += c == '\n';
    pclose(list);
    return lines;
}

std::string described(const FontSet& fonts) {
    return std::string(fonts.name) + " (" + std::to_string(fontCount(fonts)) + ")";
}

void BM_FirstPaintOffscreen(benchmark::State& state) {
    const FontSet& fonts = kFontSets[state.range(0)];
    firstPaints(state, "off screen", described(fonts),
                vitrine::bench::environmentWith(
                    {"QT_QPA_PLATFORM=offscreen", "FONTCONFIG_FILE=" + fontconfigFile(fonts)}));
}
BENCHMARK(BM_FirstPaintOffscreen)->DenseRange(0, 1)->Iterations(1)->Unit(benchmark::kSecond);

void BM_FirstPaintXvfb(benchmark::State& state) {
    const FontSet& fonts = kFontSets[state.range(0)];
    vitrine::bench::XSession session;
    std::string error;
    if (!session.start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<std::string> environment = session.environment();
    std::erase_if(environment,
                  [](const std::string& entry) { return entry.rfind("FONTCONFIG_FILE=", 0) == 0; });
    environment.push_back("FONTCONFIG_FILE=" + fontconfigFile(fonts));
    firstPaints(state, "Xvfb + openbox", described(fonts), environment);
}
BENCHMARK(BM_FirstPaintXvfb)->DenseRange(0, 1)->Iterations(1)->Unit(benchmark::kSecond);

// The goals, in the terms they are stated in: the main window's time and peak memory as
// multiples of the empty window's, pair by pair.
void printGoals() {
    using vitrine::bench::spreadOf;
    using vitrine::bench::spreadText;
    for (const auto& [where, f] : figures()) {
        if (f.timeRatio.empty())
            continue;
        vitrine::bench::beginGoals("First paint, " + where + ", " +
                                   std::to_string(f.timeRatio.size()) +
                                   " alternating pairs of fresh processes:");
        std::printf("  empty window  %s ms, peak %s MB\n",
                    spreadText(spreadOf(f.emptyMs), "%.0f").c_str(),
                    spreadText(spreadOf(f.emptyMB), "%.1f").c_str());
        std::printf("  main window   %s ms, peak %s MB\n",
                    spreadText(spreadOf(f.mainMs), "%.0f").c_str(),
                    spreadText(spreadOf(f.mainMB), "%.1f").c_str());
        std::printf("  processor time, main / empty: %s\n",
                    spreadText(spreadOf(f.cpuRatio), "%.2f").c_str());
        const auto time = spreadOf(f.timeRatio);
        const auto memory = spreadOf(f.memoryRatio);
        vitrine::bench::reportGoal("start-up time, main / empty (" + where + ")",
                                   spreadText(time, "%.2f"), "median <= 1.35", time.median <= 1.35);
        vitrine::bench::reportGoal("peak memory, main / empty (" + where + ")",
                                   spreadText(memory, "%.2f"), "median <= 1.15",
                                   memory.median <= 1.15);
    }
    // The font sets side by side: median milliseconds of the empty and the main window, and
    // the median of the pairs' ratios.
    std::printf("\nFirst paint by font set, median empty / main ms (main / empty):\n");
    for (const char* platform : {"off screen", "Xvfb + openbox"}) {
        std::string line;
        for (const auto& [where, f] : figures()) {
            if (f.platform != platform || f.timeRatio.empty())
                continue;
            char cell[160];
            std::snprintf(cell, sizeof cell, "  %s: %.0f / %.0f (%.2f)", f.fonts.c_str(),
                          spreadOf(f.emptyMs).median, spreadOf(f.mainMs).median,
                          spreadOf(f.timeRatio).median);
            line += cell;
        }
        if (!line.empty())
            std::printf("  %-15s%s\n", platform, line.c_str());
    }
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], childFlag, std::strlen(childFlag)) == 0)
            return runChild(argv[i] + std::strlen(childFlag));
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (figures().empty())
        return 1;
    printGoals();
    return vitrine::bench::goalsExitCode();
}

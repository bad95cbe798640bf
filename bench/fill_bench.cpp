// What the self-filling list costs while a user watches it: the processor share of the whole
// program (user + system time from /proc/<pid>/stat) while its list fills, the list holding
// 60,000 rows and the filling counter standing there, so that the view follows the newest
// row as it does after an hour of filling. Shown on a private X server with a window manager
// (off screen, the display work would go unmeasured).
//
// Five samples of 30 s, each a fresh process, alternating with the same measure of a
// reference: a plain QTableView over a vector model filled the same way (fill_reference,
// built beside this program). Then five more of the program with a screen reader listening
// (Orca, its speech written to a file), which hears of what changes as the list fills and asks
// the program about it. Takes about nine minutes; --samples=N and --seconds=S make a shorter
// run while trying something out.

#include "program/Startup.h"
#include "support/goals.h"
#include "support/screenreader.h"
#include "support/xsession.h"
#include "toolkit/listbox/listbox.h"
#include "toolkit/thread/thread.h"
#include "windows/main/WinMain.h"

#include <QApplication>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSocketNotifier>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

using namespace vitrine;

namespace {

constexpr int kRowsBefore = 60000;
int kSamples = 5;
std::chrono::seconds kSample{30};
constexpr std::chrono::seconds kWarmUp{3};
constexpr double kGoalPercent = 1.5;
constexpr double kGoalOfReference = 0.4;
// With a reader, the program answers its questions about what changed: the bar's value once a
// second, the rows as they come. Twice the cost without one, and within twice the goal above;
// a bar telling each of its moves cost 5 to 10 times as much, and Orca as much again.
constexpr double kGoalWithReader = 3.0;
constexpr double kGoalOfNoReader = 2.0;

// ----- the child: the program's main window, its list filling past 60,000 rows ---------------

// The rows a user has after 60,000 passes of the filling loop.
void fillAsTheThreadWould(toolkit::Listbox& list, int rows) {
    QRandomGenerator random(60000);
    for (int i = 0; i < rows; ++i) {
        list.AddRow(QString::number(i + 1));
        list.setCell(list.LastIndex(), 1, QString::number(random.bounded(0, 1001)));
        QString letters;
        for (int k = 0; k < 10; ++k) {
            const int v = random.bounded(65, 117);
            letters += QChar(char16_t(v <= 90 ? v : v + 6));
        }
        list.setCell(list.LastIndex(), 2, letters);
    }
}

// Started, the program prints "ready"; each line on its stdin makes it print what it has done
// so far ("<rows added> <1 when the newest row is in view>"); it ends with its stdin.
int runProgram(int argc, char** argv) {
    QApplication application(argc, argv);
    Startup_();
    WinMain& w = WinMain::instance();
    toolkit::Listbox& list = *w.findChild<toolkit::Listbox*>("Listbox1");
    int rowsAtStart = 0;
    QTimer::singleShot(500, &w, [&] {
        fillAsTheThreadWould(list, kRowsBefore);
        rowsAtStart = list.RowCount();
        w.findChild<toolkit::Thread*>("ThreadRemplListe")->setRunHandler([&w] {
            return w.fillTask(60, quint16(kRowsBefore));
        });
        w.findChild<QPushButton*>("PushButtonRemplListe")->click();
        std::printf("ready\n");
        std::fflush(stdout);
    });
    QSocketNotifier command(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&command, &QSocketNotifier::activated, &w, [&] {
        char buffer[64];
        if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
            std::_Exit(0);
        const bool newestInView = list.ScrollPosition() == list.verticalScrollBar()->maximum();
        std::printf("%d %d\n", list.RowCount() - rowsAtStart, newestInView ? 1 : 0);
        std::fflush(stdout);
    });
    return QApplication::exec();
}

// ----- the parent --------------------------------------------------------------------------

// User + system processor time of a process, in seconds.
double cpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The command may hold spaces: count from its closing parenthesis. utime and stime are
    // fields 14 and 15, the 12th and 13th after it.
    std::size_t at = line.rfind(')');
    if (at == std::string::npos)
        return -1;
    at += 2;
    long long ticks[2] = {0, 0};
    for (int field = 3; field <= 15; ++field) {
        const std::size_t end = line.find(' ', at);
        if (field >= 14)
            ticks[field - 14] = std::stoll(line.substr(at, end - at));
        at = end + 1;
    }
    return double(ticks[0] + ticks[1]) / double(sysconf(_SC_CLK_TCK));
}

// Whether a process still runs: neither gone nor a zombie waiting for its parent.
bool running(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t at = line.rfind(')');
    return at != std::string::npos && at + 2 < line.size() && line[at + 2] != 'Z' &&
           line[at + 2] != 'X';
}

struct Sample {
    double percent = 0;
    int rows = 0;
    bool newestInView = false;
    double companionPercent = 0; // of `companion`, over the same time
};

bool measure(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
             Sample& sample, std::string& error, pid_t companion = -1) {
    bench::Child child;
    if (!bench::spawnChild(argv, environment, child, error))
        return false;
    std::string line;
    if (!bench::readLine(child, line, 60000) || line != "ready") {
        bench::finishChild(child, 1000);
        error = argv[0] + " did not start filling";
        return false;
    }
    std::this_thread::sleep_for(kWarmUp);
    // What it has done so far: the rows of the sample are counted from here.
    std::string before;
    const bool started = write(child.input, "\n", 1) == 1 && bench::readLine(child, before, 10000);
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = cpuSeconds(child.pid);
    const double companionStart = companion > 0 ? cpuSeconds(companion) : 0;
    std::this_thread::sleep_for(kSample);
    const double cpuEnd = cpuSeconds(child.pid);
    const double companionEnd = companion > 0 ? cpuSeconds(companion) : 0;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const bool reported = write(child.input, "\n", 1) == 1 && bench::readLine(child, line, 10000);
    bench::finishChild(child, 5000);
    if (!started || !reported || cpuStart < 0 || cpuEnd < 0) {
        error = argv[0] + " did not report";
        return false;
    }
    // A reader that ended during the sample leaves a program nobody listens to: Orca started
    // with --replace elsewhere on the machine ends every other Orca of the same user.
    if (companion > 0 && !running(companion)) {
        error =
            "the screen reader (process " + std::to_string(companion) + ") ended during the sample";
        return false;
    }
    sample.percent = 100.0 * (cpuEnd - cpuStart) / wall;
    sample.companionPercent = 100.0 * (companionEnd - companionStart) / wall;
    sample.rows = std::stoi(line) - std::stoi(before);
    sample.newestInView = line.substr(line.find(' ') + 1) == "1";
    return true;
}

std::string besideMe(const char* name) {
    char self[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string path(self, length > 0 ? std::size_t(length) : 0);
    return path.substr(0, path.rfind('/') + 1) + name;
}

std::vector<double> programPercents;
std::vector<double> referencePercents;
bool anyNewestOutOfView = false;
int fewestRows = 1 << 30;

void BM_FillCpu(benchmark::State& state) {
    bench::XSession session;
    std::string error;
    if (!session.start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::vector<std::string> program = {besideMe("fill_bench"), "--child"};
    const std::vector<std::string> reference = {besideMe("fill_reference"),
                                                std::to_string(kRowsBefore)};
    for (auto _ : state) {
        for (int i = 0; i < kSamples; ++i) {
            for (bool isProgram : {true, false}) {
                Sample sample;
                if (!measure(isProgram ? program : reference, session.environment(), sample,
                             error)) {
                    state.SkipWithError(error.c_str());
                    return;
                }
                (isProgram ? programPercents : referencePercents).push_back(sample.percent);
                anyNewestOutOfView = anyNewestOutOfView || !sample.newestInView;
                fewestRows = std::min(fewestRows, sample.rows);
            }
        }
    }
    const bench::Spread mine = bench::spreadOf(programPercents);
    const bench::Spread theirs = bench::spreadOf(referencePercents);
    state.counters["program_median_pct"] = mine.median;
    state.counters["reference_median_pct"] = theirs.median;
    state.counters["fewest_rows_in_a_sample"] = fewestRows;
}
BENCHMARK(BM_FillCpu)->Iterations(1)->Unit(benchmark::kSecond);

std::vector<double> withReaderPercents;
std::vector<double> readerOwnPercents;
std::string readerMissing;  // what this machine lacks to run a screen reader
bool readerCaseRan = false; // not left out by --benchmark_filter

void BM_FillCpuWithScreenReader(benchmark::State& state) {
    readerCaseRan = true;
    for (const std::string& tool : bench::ScreenReaderSession::missingTools())
        readerMissing += (readerMissing.empty() ? "" : ", ") + tool;
    if (!readerMissing.empty()) {
        state.SkipWithError(("no screen reader here, missing: " + readerMissing).c_str());
        return;
    }
    bench::XSession session;
    bench::ScreenReaderSession reader(session);
    std::string error;
    if (!session.start(error) || !reader.start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::vector<std::string> program = {besideMe("fill_bench"), "--child"};
    for (auto _ : state) {
        for (int i = 0; i < kSamples; ++i) {
            Sample sample;
            if (!measure(program, reader.environment(), sample, error, reader.readerPid())) {
                state.SkipWithError(error.c_str());
                return;
            }
            withReaderPercents.push_back(sample.percent);
            readerOwnPercents.push_back(sample.companionPercent);
            anyNewestOutOfView = anyNewestOutOfView || !sample.newestInView;
            fewestRows = std::min(fewestRows, sample.rows);
        }
    }
    state.counters["with_reader_median_pct"] = bench::spreadOf(withReaderPercents).median;
    state.counters["reader_median_pct"] = bench::spreadOf(readerOwnPercents).median;
}
BENCHMARK(BM_FillCpuWithScreenReader)->Iterations(1)->Unit(benchmark::kSecond);

void printGoals() {
    if (programPercents.size() != std::size_t(kSamples) ||
        referencePercents.size() != std::size_t(kSamples))
        return;
    const bench::Spread mine = bench::spreadOf(programPercents);
    const bench::Spread theirs = bench::spreadOf(referencePercents);
    bench::beginGoals("Filling the list past 60,000 rows under Xvfb + openbox, whole-process "
                      "processor time as % of one core, " +
                      std::to_string(kSamples) + " alternating samples of " +
                      std::to_string(kSample.count()) + " s:");
    std::printf("  program          %s\n", bench::spreadText(mine, "%.2f %%").c_str());
    std::printf("  QTableView ref.  %s\n", bench::spreadText(theirs, "%.2f %%").c_str());
    std::printf("  rows per sample  at least %d (one every 60 ms: about %d)\n", fewestRows,
                int(kSample.count() * 1000 / 60));
    char figure[64];
    std::snprintf(figure, sizeof figure, "median %.2f %%", mine.median);
    bench::reportGoal("program's share of one core", figure, "<= 1.5 %",
                      mine.median <= kGoalPercent);
    const double ratio = theirs.median > 0 ? mine.median / theirs.median : 1e9;
    std::snprintf(figure, sizeof figure, "%.2f x", ratio);
    bench::reportGoal("program / reference, medians", figure, "<= 0.4 x",
                      ratio <= kGoalOfReference);
    bench::reportGoal("the newest row stays in view", anyNewestOutOfView ? "no" : "yes", "yes",
                      !anyNewestOutOfView);
}

void printScreenReaderGoals() {
    if (!readerCaseRan)
        return;
    bench::beginGoals("The same with a screen reader listening (Orca, its speech written to a "
                      "file), " +
                      std::to_string(kSamples) + " samples of " + std::to_string(kSample.count()) +
                      " s:");
    const std::string goal = "<= " + std::to_string(int(kGoalWithReader)) + " %";
    if (!readerMissing.empty()) {
        // Said, never passed over: a machine that should measure it fails.
        const char* ci = std::getenv("CI");
        const std::string figure =
            "not measured, no screen reader (missing: " + readerMissing + ")";
        if (ci && std::string(ci) == "true")
            bench::reportGoal("program's share with Orca listening", figure, goal, false);
        else
            std::printf("  program with Orca listening: %s\n", figure.c_str());
        return;
    }
    if (withReaderPercents.size() != std::size_t(kSamples)) {
        bench::reportGoal("program's share with Orca listening", "not measured, the run failed",
                          goal, false);
        return;
    }
    const bench::Spread with = bench::spreadOf(withReaderPercents);
    std::printf("  program          %s\n", bench::spreadText(with, "%.2f %%").c_str());
    std::printf("  Orca itself      %s\n",
                bench::spreadText(bench::spreadOf(readerOwnPercents), "%.2f %%").c_str());
    char figure[64];
    std::snprintf(figure, sizeof figure, "median %.2f %%", with.median);
    bench::reportGoal("program's share with Orca listening", figure, goal,
                      with.median <= kGoalWithReader);
    if (programPercents.size() != std::size_t(kSamples))
        return; // the measure without a reader was left out (--benchmark_filter)
    const double ratio = bench::spreadOf(programPercents).median > 0
                             ? with.median / bench::spreadOf(programPercents).median
                             : 1e9;
    std::snprintf(figure, sizeof figure, "%.2f x", ratio);
    char ratioGoal[32];
    std::snprintf(ratioGoal, sizeof ratioGoal, "<= %.1f x", kGoalOfNoReader);
    bench::reportGoal("with Orca / without a reader, medians", figure, ratioGoal,
                      ratio <= kGoalOfNoReader);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--child") == 0)
            return runProgram(1, argv);
        if (std::strncmp(argv[i], "--samples=", 10) == 0)
            kSamples = std::atoi(argv[i] + 10);
        else if (std::strncmp(argv[i], "--seconds=", 10) == 0)
            kSample = std::chrono::seconds(std::atoi(argv[i] + 10));
        else
            args.push_back(argv[i]);
    }
    argc = int(args.size());
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (programPercents.empty() && withReaderPercents.empty() && readerMissing.empty())
        return 1; // no figures: the run failed
    printGoals();
    printScreenReaderGoals();
    return bench::goalsExitCode();
}

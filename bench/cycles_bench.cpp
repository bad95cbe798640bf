// Resident memory that secondary windows leave behind: after a warm-up, the growth of the
// process's resident set over each batch of 100 open/close cycles. Slides play as on a desktop.

#include "app/App.h"
#include "cycles.h"
#include "program/Startup.h"
#include "support/goals.h"
#include "toolkit/frames/edgeslide.h"

#include <QApplication>
#include <QFile>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace vitrine;

// Runs one shared benchmark body for four kinds of window, each handing it a function that opens
// and closes that window once. The body warms up, reads the resident set around each batch, and
// stores the growths in a map that outlives the run. The main function starts the program, waits
// for its menus, runs the cases, shuts everything down, and only then judges the stored medians
// and takes the exit code from the goals.
constexpr int warmUpCycles = 20;
constexpr int batchCycles = 100;
constexpr int batches = 3;
// The goal text printed in main spells out this 50 as well, so change both together.
constexpr double goalKBPerBatch = 50;

// Growth of each batch, by kind of window, reported against the goal once all have run.
std::map<std::string, std::vector<double>>& growthByKind() {
    static std::map<std::string, std::vector<double>> growth;
    return growth;
}

// The second field of statm counts resident pages: 2,560 pages of 4,096 bytes give 10,240 KB. An
// unreadable file or a missing field gives 0.
double residentKB() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / 1024 : 0;
}

void BM_ResidentGrowthPer100Cycles(benchmark::State& state, const char* kind,
                                   std::function<bool()> cycle) {
    toolkit::EdgeSlide::setAnimationsEnabled(true);
    // Memory that is allocated once, on first use, is taken here and so stays out of the first
    // batch.
    for (int i = 0; i < warmUpCycles; ++i) {
        if (!cycle()) {
            state.SkipWithError("a cycle did not bring the program back as it was");
            return;
        }
    }
    if (!testing::cycles::settleSlides()) {
        state.SkipWithError("a slide did not end");
        return;
    }
    std::vector<double> growth;
    for (auto _ : state) {
        const double before = residentKB();
        for (int i = 0; i < batchCycles; ++i)
            cycle();
        // A window still sliding would count as memory left behind, so the second reading waits
        // for the slides. Returning here also drops the batches already measured, since the map is
        // written only after the loop.
        if (!testing::cycles::settleSlides()) {
            state.SkipWithError("a slide did not end");
            return;
        }
        growth.push_back(residentKB() - before);
    }
    const bench::Spread spread = bench::spreadOf(growth);
    state.counters["KB_min"] = spread.min;
    state.counters["KB_median"] = spread.median;
    state.counters["KB_max"] = spread.max;
    // Assigned, not appended: if the case is repeated, the last run replaces the earlier figures.
    growthByKind()[kind] = growth;
}

BENCHMARK_CAPTURE(BM_ResidentGrowthPer100Cycles, documents, "documents",
                  &testing::cycles::documentOpenedAndClosed)
    ->Iterations(batches)
    ->Unit(benchmark::kMillisecond);
// Slides overlap as under a user who clicks fast; each batch ends once they have all ended.
BENCHMARK_CAPTURE(BM_ResidentGrowthPer100Cycles, sheets, "sheets",
                  [] { return testing::cycles::sheetOpenedAndAnswered(false); })
    ->Iterations(batches)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ResidentGrowthPer100Cycles, drawer_toggles, "drawer toggles",
                  [] { return testing::cycles::drawerOutAndIn(false); })
    ->Iterations(batches)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ResidentGrowthPer100Cycles, floating_windows, "floating windows",
                  &testing::cycles::floatingWindowOpenedAndClosed)
    ->Iterations(batches)
    ->Unit(benchmark::kMillisecond);

// The offscreen platform says at every window that it cannot raise it: not news here.
QtMessageHandler standardHandler = nullptr;

void quietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!message.startsWith(QLatin1String("This plugin does not support")))
        standardHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv) {
    standardHandler = qInstallMessageHandler(quietPlatform);
    // Qt picks its platform when QApplication is constructed, so this must come first; a platform
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vitrine::Startup_();
    while (!vitrine::App::instance().menusAvailable())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    vitrine::Shutdown_();
    vitrine::bench::beginGoals("Resident memory left by 100 open/close cycles, after a warm-up");
    // A case that was filtered out or stopped early has no entry and prints no goal. Growths of
    // 10, 45 and 120 KB pass, their median being 45.
    for (const auto& [kind, growth] : growthByKind()) {
        const vitrine::bench::Spread spread = vitrine::bench::spreadOf(growth);
        vitrine::bench::reportGoal(kind, vitrine::bench::spreadText(spread, "%.0f KB"),
                                   "median <= 50 KB", spread.median <= goalKBPerBatch);
    }
    return vitrine::bench::goalsExitCode();
}

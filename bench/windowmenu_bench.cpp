// The Window menu's walks and document windows: costs as the menu grows. Each walk runs at
// 100, 1,000 and 10,000 entries, seven repetitions each; the figures are medians, and Google
// Benchmark's O(N) fit over the three sizes shows whether a walk stays linear.

#include "app/App.h"
#include "app/MenuBar1.h"
#include "common/Localization.h"
#include "program/Startup.h"
#include "support/goals.h"
#include "windows/secondary/WinDoc.h"

#include <QApplication>
#include <QSignalBlocker>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <string>
#include <vector>

using namespace vitrine;

namespace {

constexpr int kRepetitions = 7;

void walkSizes(benchmark::internal::Benchmark* b) {
    b->Arg(100)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);
    b->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
}

// Nanoseconds per walk, by walk and size, one figure per repetition, for the goals.
std::map<std::string, std::map<int, std::vector<double>>>& walkTimes() {
    static std::map<std::string, std::map<int, std::vector<double>>> all;
    return all;
}

// Times the loop's walks with the thread's processor clock, which other work on the machine
// disturbs less than the wall clock.
double cpuNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e9 + double(now.tv_nsec);
}

// Delivers what the menus posted, then lets closed entries go. Without the first step the posted
// queue grows with every iteration and each later pass scans all of it.
void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A Window-menu entry added as for a new document, but without its window: the App's signals
// are held back, so that nobody answers for the document.
void addEntryWithoutWindow(const QString& title) {
    App& app = App::instance();
    const QSignalBlocker noWindow(app);
    app.ActuMenuF(title, true);
}

// Menu entries without windows: the walks only look at the menu.
void fillWindowMenu(int entries) {
    App& app = App::instance();
    while (app.documentEntryCount() > 0)
        app.ActuMenuF(menu::MenuFprin(app.documentEntryCount())->Text(), false);
    settle();
    for (int i = 1; i <= entries; ++i)
        addEntryWithoutWindow(Localization::Txt_Doc() + QString::number(i));
}

void record(benchmark::State& state, const char* walk, double startNs) {
    const double perWalk = (cpuNs() - startNs) / double(state.iterations());
    walkTimes()[walk][int(state.range(0))].push_back(perWalk);
    state.SetComplexityN(state.range(0));
}

// The check mark stays on the entry it is on: every entry is looked at, none changes.
void BM_CheckWinMenu(benchmark::State& state) {
    fillWindowMenu(static_cast<int>(state.range(0)));
    const QString last = Localization::Txt_Doc() + QString::number(state.range(0));
    App::instance().CheckWinMenu(last);
    const double start = cpuNs();
    for (auto _ : state)
        App::instance().CheckWinMenu(last);
    record(state, "CheckWinMenu, mark stays", start);
}
BENCHMARK(BM_CheckWinMenu)->Apply(walkSizes);

// The check mark moves between the first and the last entry at every walk, as when the user
// brings another document to the front: two entries change, and their actions tell the menus.
void BM_CheckWinMenuMovingTheMark(benchmark::State& state) {
    fillWindowMenu(static_cast<int>(state.range(0)));
    const QString ends[2] = {Localization::Txt_Doc() + QStringLiteral("1"),
                             Localization::Txt_Doc() + QString::number(state.range(0))};
    int next = 0;
    const double start = cpuNs();
    for (auto _ : state) {
        App::instance().CheckWinMenu(ends[next]);
        next = 1 - next;
    }
    record(state, "CheckWinMenu, mark moves", start);
    settle();
}
BENCHMARK(BM_CheckWinMenuMovingTheMark)->Apply(walkSizes);

void BM_EnableMenuItems(benchmark::State& state) {
    fillWindowMenu(static_cast<int>(state.range(0)));
    const double start = cpuNs();
    for (auto _ : state)
        App::instance().EnableMenuItems();
    record(state, "EnableMenuItems", start);
}
BENCHMARK(BM_EnableMenuItems)->Apply(walkSizes);

// Removing the last entry walks the whole menu; it is put back outside the timing.
void BM_RemoveEntry(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    fillWindowMenu(entries);
    const QString last = Localization::Txt_Doc() + QString::number(entries);
    App& app = App::instance();
    double walkNs = 0;
    for (auto _ : state) {
        const double start = cpuNs();
        app.ActuMenuF(last, false);
        walkNs += cpuNs() - start;
        state.PauseTiming();
        settle();
        addEntryWithoutWindow(last);
        state.ResumeTiming();
    }
    walkTimes()["ActuMenuF, removing the last"][int(state.range(0))].push_back(
        walkNs / double(state.iterations()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RemoveEntry)->Apply(walkSizes);

void BM_CreateAndCloseDocument(benchmark::State& state) {
    fillWindowMenu(0);
    App& app = App::instance();
    for (auto _ : state) {
        app.CreerNouvFdoc();
        QCoreApplication::processEvents();
        app.FichFermer_Action(); // File > Close, on the new document in front
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_CreateAndCloseDocument)->Unit(benchmark::kMillisecond);

void BM_MemoryPerDocument(benchmark::State& state) {
    constexpr int documents = 20;
    App& app = App::instance();
    for (auto _ : state) {
        fillWindowMenu(0);
        const size_t before = mallinfo2().uordblks;
        for (int i = 0; i < documents; ++i)
            app.CreerNouvFdoc();
        QCoreApplication::processEvents();
        const size_t after = mallinfo2().uordblks;
        state.counters["bytes_per_document"] = double(after - before) / documents;
        for (int i = app.WindowCount() - 1; i >= 0; --i) {
            if (qobject_cast<WinDoc*>(app.Window(i)))
                app.Window(i)->Close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_MemoryPerDocument)->Iterations(3)->Unit(benchmark::kMillisecond);

// A walk is linear when time = c * N fits its medians over the three sizes: the fit's error,
// relative to the mean time (Google Benchmark's RMS), stays small. A walk that grows more
// slowly than N is linear at worst.
void printGoals() {
    if (walkTimes().empty())
        return;
    vitrine::bench::beginGoals("Window-menu walks, processor time per walk, medians of " +
                               std::to_string(kRepetitions) + " repetitions:");
    for (const auto& [walk, bySize] : walkTimes()) {
        std::vector<double> n;
        std::vector<double> t;
        std::string figure;
        for (const auto& [size, times] : bySize) {
            const vitrine::bench::Spread spread = vitrine::bench::spreadOf(times);
            n.push_back(size);
            t.push_back(spread.median);
            char text[64];
            std::snprintf(text, sizeof text, "%s%d: %.1f us", figure.empty() ? "" : ", ", size,
                          spread.median / 1e3);
            figure += text;
        }
        if (n.size() < 2)
            continue;
        double nn = 0;
        double nt = 0;
        double mean = 0;
        for (std::size_t i = 0; i < n.size(); ++i) {
            nn += n[i] * n[i];
            nt += n[i] * t[i];
            mean += t[i] / double(n.size());
        }
        const double c = nt / nn;
        double squares = 0;
        for (std::size_t i = 0; i < n.size(); ++i)
            squares += (t[i] - c * n[i]) * (t[i] - c * n[i]);
        const double rms = std::sqrt(squares / double(n.size())) / mean;
        const double growth = t.back() / t[t.size() - 2];
        const double sizes = n.back() / n[n.size() - 2];
        char fit[96];
        std::snprintf(fit, sizeof fit, "; O(N) fit %.2f ns per entry, RMS %.0f %%", c, 100 * rms);
        vitrine::bench::reportGoal(walk, figure + fit,
                                   "linear: RMS of the O(N) fit <= 30 %, or slower growth",
                                   rms <= 0.30 || growth <= sizes);
    }
}

} // namespace

int main(int argc, char** argv) {
    // Off screen, every document window that opens says that the platform cannot raise it.
    static const QtMessageHandler standard = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (!text.startsWith(QLatin1String("This plugin does not support")))
                standard(type, context, text);
        });
    QApplication application(argc, argv);
    Startup_();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printGoals();
    return vitrine::bench::goalsExitCode();
}

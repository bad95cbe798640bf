// The Window menu's walks and document windows: costs as the menu grows.

#include "app/App.h"
#include "app/MenuBar1.h"
#include "app/Startup.h"
#include "common/Localization.h"
#include "windows/secondary/WinDoc.h"

#include <QApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <malloc.h>

using namespace vitrine;

namespace {

// Other work on the machine slows whole runs down at times; the fastest of several
// repetitions is the figure that compares sizes fairly.
double fastest(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

void walkSizes(benchmark::internal::Benchmark* b) {
    b->Arg(100)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);
    b->Repetitions(7)->ComputeStatistics("min", fastest);
}

// Delivers what the menus posted, then lets closed entries go. Without the first step the posted
// queue grows with every iteration and each later pass scans all of it.
void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Menu entries without windows: the walks only look at the menu.
void fillWindowMenu(int entries) {
    App& app = App::instance();
    while (app.DerMenuF > 0)
        app.ActuMenuF(menu::MenuFprin(app.DerMenuF)->Text(), false);
    settle();
    for (int i = 1; i <= entries; ++i) {
        auto* entry = new MenuFprin; // owned by the Window menu
        entry->setText(Localization::Txt_Doc() + QString::number(i));
        app.DerMenuF = static_cast<qint16>(app.DerMenuF + 1);
    }
}

void BM_CheckWinMenu(benchmark::State& state) {
    fillWindowMenu(static_cast<int>(state.range(0)));
    const QString last = Localization::Txt_Doc() + QString::number(state.range(0));
    for (auto _ : state)
        App::instance().CheckWinMenu(last);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CheckWinMenu)->Apply(walkSizes);

void BM_EnableMenuItems(benchmark::State& state) {
    fillWindowMenu(static_cast<int>(state.range(0)));
    for (auto _ : state)
        App::instance().EnableMenuItems();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_EnableMenuItems)->Apply(walkSizes);

// Removing the last entry walks the whole menu; it is put back outside the timing.
void BM_RemoveEntry(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    fillWindowMenu(entries);
    const QString last = Localization::Txt_Doc() + QString::number(entries);
    App& app = App::instance();
    for (auto _ : state) {
        app.ActuMenuF(last, false);
        state.PauseTiming();
        settle();
        auto* entry = new MenuFprin; // owned by the Window menu
        entry->setText(last);
        app.DerMenuF = static_cast<qint16>(app.DerMenuF + 1);
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RemoveEntry)->Apply(walkSizes);

void BM_CreateAndCloseDocument(benchmark::State& state) {
    fillWindowMenu(0);
    App& app = App::instance();
    for (auto _ : state) {
        app.CreerNouvFdoc();
        QCoreApplication::processEvents();
        app.FenetrFront->Close();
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

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    _Startup();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

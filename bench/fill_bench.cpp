// What the self-filling list costs the whole process: the real main window and the real filling
// thread adding a row every 60 ms, for a minute. The figure is the process's user + system CPU
// time over that minute (from /proc/self/stat) as a share of one core. Two runs, in this order,
// in one process (the thread starts only once in a window's life):
//  - from an empty list: the view follows the newest row, as it does in use;
//  - with 60,000 rows in the list: the first run suspended, the list topped up to 60,000 rows
//    through its API, then resumed (the thread's own counter goes on where it stood, so it
//    scrolls back near the top and appends below the view).
// Run with QT_QPA_PLATFORM=offscreen; it takes a little over two minutes.
//
// Appending and painting a row at 1,000 against 65,000 rows, and memory per row, are measured
// on the list alone in listbox_bench.

#include "app/Startup.h"
#include "toolkit/listbox/listbox.h"
#include "toolkit/thread/thread.h"
#include "windows/main/WinMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <unistd.h>

using vitrine::WinMain;
using vitrine::toolkit::Thread;

namespace {

constexpr int kSeconds = 60;
constexpr int kFullRows = 60000;

// User + system CPU time of this process so far, in seconds.
double processCpuSeconds() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // The command name may hold spaces and parentheses: count from its closing one. After it
    // come the state (field 3) ... utime (field 14) and stime (field 15).
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    const double ticks = double(fields[11].toLongLong() + fields[12].toLongLong());
    return ticks / double(sysconf(_SC_CLK_TCK));
}

void runEventLoopFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// The program's main window, started once for every run of this process.
WinMain& mainWindow() {
    static WinMain* window = [] {
        vitrine::_Startup();
        runEventLoopFor(500); // the window opens and paints once
        return &WinMain::instance();
    }();
    return *window;
}

bool filling(const WinMain& w) {
    const int state = w.ThreadRemplListe->State();
    return state != Thread::NotRunning && state != Thread::Suspended;
}

// Presses the fill button (start or resume), lets the thread fill for a minute, and reports the
// process's CPU time meanwhile.
void measureFillingMinute(benchmark::State& state, WinMain& w) {
    vitrine::toolkit::Listbox& list = *w.Listbox1;
    for (auto _ : state) {
        const int rowsBefore = list.RowCount();
        QElapsedTimer clock;
        clock.start();
        const double cpuBefore = processCpuSeconds();
        w.PushButtonRemplListe->click();
        runEventLoopFor(kSeconds * 1000);
        const double cpu = processCpuSeconds() - cpuBefore;
        const double wall = double(clock.nsecsElapsed()) / 1e9;
        w.PushButtonRemplListe->click(); // suspend
        const int rows = list.RowCount() - rowsBefore;
        state.SetIterationTime(wall);
        state.counters["cpu_percent_of_one_core"] = 100.0 * cpu / wall;
        state.counters["cpu_ms_per_row"] = rows > 0 ? 1000.0 * cpu / rows : 0;
        state.counters["rows_added"] = rows;
        state.counters["rows_at_end"] = list.RowCount();
    }
}

void BM_FillingCpuFromAnEmptyList(benchmark::State& state) {
    WinMain& w = mainWindow();
    if (w.ThreadRemplListe->State() != Thread::NotRunning || w.Listbox1->RowCount() != 0) {
        state.SkipWithError("the list has been filled already");
        return;
    }
    measureFillingMinute(state, w);
}
BENCHMARK(BM_FillingCpuFromAnEmptyList)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_FillingCpuWith60000Rows(benchmark::State& state) {
    WinMain& w = mainWindow();
    if (filling(w))
        w.PushButtonRemplListe->click(); // suspend
    vitrine::toolkit::Listbox& list = *w.Listbox1;
    QRandomGenerator random(60000);
    while (list.RowCount() < kFullRows) {
        list.AddRow(QString::number(list.RowCount() + 1));
        list.setCell(list.LastIndex(), 1, QString::number(random.bounded(0, 1001)));
        QString letters;
        for (int k = 0; k < 10; ++k) {
            const int v = random.bounded(65, 117);
            letters += QChar(char16_t(v <= 90 ? v : v + 6));
        }
        list.setCell(list.LastIndex(), 2, letters);
    }
    list.setScrollPosition(kFullRows);
    runEventLoopFor(200);
    measureFillingMinute(state, w);
}
BENCHMARK(BM_FillingCpuWith60000Rows)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    vitrine::_Shutdown();
    return 0;
}

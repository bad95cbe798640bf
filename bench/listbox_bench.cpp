// The list box at the program's full size, 65,536 rows: sorting through the CompareRows
// handler against std::sort of the bare keys, appending a row at 1,000 and 65,000 rows, memory
// per row, and Val. Run with QT_QPA_PLATFORM=offscreen.

#include "toolkit/listbox/listbox.h"
#include "toolkit/listbox/val.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QScrollBar>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <functional>
#include <malloc.h>
#include <vector>

using vitrine::toolkit::Listbox;
using vitrine::toolkit::Val;

namespace {

constexpr int kRows = 65536;

// The rows as the filling thread writes them: number, 0..1000, ten letters.
struct Rows {
    std::vector<QString> number, draw, letters;
};

QString randomLetters(QRandomGenerator& random, int n) {
    QString text;
    for (int i = 0; i < n; ++i) {
        const int v = int(random.bounded(65, 117));
        text += QChar(v <= 90 ? v : v + 6);
    }
    return text;
}

const Rows& programRows() {
    static const Rows rows = [] {
        Rows r;
        QRandomGenerator random(20240607);
        for (int i = 0; i < kRows; ++i) {
            r.number.push_back(QString::number(i + 1));
            r.draw.push_back(QString::number(random.bounded(1001)));
            r.letters.push_back(randomLetters(random, 10));
        }
        return r;
    }();
    return rows;
}

void fill(Listbox& list, int count) {
    const Rows& rows = programRows();
    list.DeleteAllRows();
    for (int i = 0; i < count; ++i) {
        list.AddRow(rows.number[std::size_t(i % kRows)]);
        list.setCell(i, 1, rows.draw[std::size_t(i % kRows)]);
        list.setCell(i, 2, rows.letters[std::size_t(i % kRows)]);
    }
}

// Exactly what the main window's handler does.
Listbox::CompareRowsHandler programHandler(const Listbox& list) {
    return [&list](int row1, int row2, int column, int& result) {
        if (column != 0 && column != 1)
            return false;
        const double v1 = Val(list.cellView(row1, column));
        const double v2 = Val(list.cellView(row2, column));
        result = v1 > v2 ? 1 : -1;
        return true;
    };
}

// CPU time of this thread: on a machine shared with other work, wall time mostly measures the
// others.
double cpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Sorts the full list on `column` in `direction`, starting each time from the rows in filling
// order (or first sorted on column 2, which leaves columns 0 and 1 in random order). Beside it,
// in the same iteration, the floor: std::sort of the same keys in the same starting order.
void sortFullList(benchmark::State& state, int column, int direction, bool shuffled) {
    Listbox list;
    list.setColumnCount(3);
    list.setCompareRowsHandler(programHandler(list));
    double listMs = 0;
    double floorMs = 0;
    std::vector<double> numbers;
    QList<QString> texts; // out here, so that freeing them is not timed
    for (auto _ : state) {
        state.PauseTiming();
        numbers.clear();
        texts.clear();
        fill(list, kRows);
        if (shuffled) {
            list.setSortedColumn(2);
            list.Sort();
        }
        for (int r = 0; r < kRows; ++r) {
            if (column == 2)
                texts.append(list.Cell(r, 2));
            else
                numbers.push_back(Val(list.cellView(r, column)));
        }
        double start = cpuMs();
        if (column == 2)
            std::sort(texts.begin(), texts.end()); // plain QString comparison
        else if (direction > 0)
            std::sort(numbers.begin(), numbers.end());
        else
            std::sort(numbers.begin(), numbers.end(), std::greater<>());
        floorMs += cpuMs() - start;
        benchmark::DoNotOptimize(numbers.data());
        benchmark::DoNotOptimize(texts.data());
        list.setColumnSortDirection(column, direction);
        list.setSortedColumn(column);
        state.ResumeTiming();

        start = cpuMs();
        list.Sort();
        listMs += cpuMs() - start;
    }
    const double n = double(state.iterations());
    state.counters["list_ms"] = listMs / n;
    state.counters["std_sort_ms"] = floorMs / n;
    state.counters["x_floor"] = listMs / floorMs;
}

void BM_SortColumn0DescendingFromFillOrder(benchmark::State& s) {
    sortFullList(s, 0, -1, false);
}
void BM_SortColumn0AscendingFromFillOrder(benchmark::State& s) {
    sortFullList(s, 0, 1, false);
}
void BM_SortColumn0AscendingFromRandomOrder(benchmark::State& s) {
    sortFullList(s, 0, 1, true);
}
void BM_SortColumn1Ascending(benchmark::State& s) {
    sortFullList(s, 1, 1, false);
}
void BM_SortColumn1Descending(benchmark::State& s) {
    sortFullList(s, 1, -1, false);
}
void BM_SortColumn2DefaultRuleAscending(benchmark::State& s) {
    sortFullList(s, 2, 1, false);
}
void BM_SortColumn2DefaultRuleDescending(benchmark::State& s) {
    sortFullList(s, 2, -1, false);
}

BENCHMARK(BM_SortColumn0DescendingFromFillOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortColumn0AscendingFromFillOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortColumn0AscendingFromRandomOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortColumn1Ascending)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortColumn1Descending)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortColumn2DefaultRuleAscending)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortColumn2DefaultRuleDescending)->Unit(benchmark::kMillisecond);

// Counts the paint events a widget receives, to show that each iteration really paints.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// One pass of the filling loop as the user sees it: a row appended, its cells written, the list
// scrolled to it and painted. Compare the 1,000-row and 65,000-row figures.
void BM_AppendScrollAndPaint(benchmark::State& state) {
    const Rows& rows = programRows();
    Listbox list;
    list.setColumnCount(3);
    list.setColumnWidths("*,*,3*");
    list.setColumnAlignment(0, Listbox::AlignRight);
    list.setColumnAlignment(1, Listbox::AlignRight);
    list.resize(342, 322); // its size in the main window
    list.show();
    fill(list, int(state.range(0)));
    QApplication::processEvents();
    PaintCounter counter;
    list.viewport()->installEventFilter(&counter);
    for (auto _ : state) {
        const std::size_t i = std::size_t(list.RowCount() % kRows);
        list.AddRow(rows.number[i]);
        list.setCell(list.LastIndex(), 1, rows.draw[i]);
        list.setCell(list.LastIndex(), 2, rows.letters[i]);
        list.setScrollPosition(list.RowCount());
        list.viewport()->repaint();
    }
    state.counters["paints_per_row"] = double(counter.paints) / double(state.iterations());
    state.counters["rows_at_end"] = list.RowCount();
    state.counters["last_row_in_view"] =
        list.ScrollPosition() == list.verticalScrollBar()->maximum() ? 1 : 0;
}
BENCHMARK(BM_AppendScrollAndPaint)->Arg(1000)->Arg(65000)->Unit(benchmark::kMicrosecond);

// Heap in use per row for the full list (cells, text, and whatever the view keeps per row),
// measured from the allocator itself.
void BM_MemoryPerRow(benchmark::State& state) {
    programRows(); // the source strings are not the list's
    for (auto _ : state) {
        malloc_trim(0);
        const std::size_t before = mallinfo2().uordblks + mallinfo2().hblkhd;
        auto list = std::make_unique<Listbox>();
        list->setColumnCount(3);
        list->resize(342, 322);
        fill(*list, kRows);
        const std::size_t after = mallinfo2().uordblks + mallinfo2().hblkhd;
        state.counters["heap_bytes_per_row"] = double(after - before) / kRows;
        list->setSortedColumn(1);
        list->setCompareRowsHandler(programHandler(*list));
        list->Sort();
        const std::size_t sorted = mallinfo2().uordblks + mallinfo2().hblkhd;
        state.counters["heap_bytes_per_row_after_sort"] = double(sorted - before) / kRows;
    }
}
BENCHMARK(BM_MemoryPerRow)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Val(benchmark::State& state, QString text) {
    double sum = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(sum += Val(text));
}
BENCHMARK_CAPTURE(BM_Val, whole_number, QString("537"));
BENCHMARK_CAPTURE(BM_Val, fraction, QString("3.14159"));
BENCHMARK_CAPTURE(BM_Val, long_with_exponent, QString("  -12345678901234567890.5e-3"));

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

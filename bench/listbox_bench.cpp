// The list box at the program's full size, 65,536 rows: sorting through the main window's own
// comparison rule against std::sort of the bare keys, appending a row at 1,000 and 65,000 rows
// as the filling does, memory per row, and Val. Run with QT_QPA_PLATFORM=offscreen.

#include "support/goals.h"
#include "toolkit/listbox/listbox.h"
#include "toolkit/listbox/val.h"
#include "windows/main/NumberColumns.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QScrollBar>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <functional>
#include <malloc.h>
#include <map>
#include <numeric>
#include <random>
#include <string>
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

// Fills the list with the first `count` rows, in filling order or in `order`.
void fill(Listbox& list, int count, const std::vector<std::size_t>* order = nullptr) {
    const Rows& rows = programRows();
    list.DeleteAllRows();
    for (int i = 0; i < count; ++i) {
        const std::size_t source = order ? (*order)[std::size_t(i)] : std::size_t(i % kRows);
        list.AddRow(rows.number[source]);
        list.setCell(i, 1, rows.draw[source]);
        list.setCell(i, 2, rows.letters[source]);
    }
}

// The main window's CompareRows handler: its rule, for this list.
Listbox::CompareRowsHandler programHandler(const Listbox& list) {
    return [&list](int row1, int row2, int column, int& result) {
        return vitrine::compareNumberColumns(list, row1, row2, column, result);
    };
}

// Figures kept for the goals printed at the end, by case.
std::map<std::string, std::vector<double>>& figures() {
    static std::map<std::string, std::vector<double>> all;
    return all;
}

// CPU time of this thread: on a machine shared with other work, wall time mostly measures the
// others.
double cpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Sorts the full list on `column` in `direction`, each time from the rows in a new random
// order. Beside it, in the same iteration, the floor: std::sort of the same keys in the same
// starting order.
void sortFullList(benchmark::State& state, int column, int direction) {
    Listbox list;
    list.setColumnCount(3);
    list.setCompareRowsHandler(programHandler(list));
    double listMs = 0;
    double floorMs = 0;
    std::vector<double> numbers;
    QList<QString> texts; // out here, so that freeing them is not timed
    std::vector<std::size_t> order(kRows);
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::mt19937 shuffler(20240607u + unsigned(column * 2 + direction));
    std::vector<double>& ratios =
        figures()["sort" + std::to_string(column) + (direction > 0 ? "+" : "-")];
    for (auto _ : state) {
        state.PauseTiming();
        numbers.clear();
        texts.clear();
        std::shuffle(order.begin(), order.end(), shuffler);
        fill(list, kRows, &order);
        for (int r = 0; r < kRows; ++r) {
            if (column == 2)
                texts.append(list.Cell(r, 2));
            else
                numbers.push_back(Val(list.cellView(r, column)));
        }
        const double floorStart = cpuMs();
        if (column == 2)
            std::sort(texts.begin(), texts.end()); // plain QString comparison
        else if (direction > 0)
            std::sort(numbers.begin(), numbers.end());
        else
            std::sort(numbers.begin(), numbers.end(), std::greater<>());
        const double floor = cpuMs() - floorStart;
        floorMs += floor;
        benchmark::DoNotOptimize(numbers.data());
        benchmark::DoNotOptimize(texts.data());
        list.setColumnSortDirection(column, direction);
        list.setSortedColumn(column);
        state.ResumeTiming();

        const double start = cpuMs();
        list.Sort();
        const double sorted = cpuMs() - start;
        listMs += sorted;
        ratios.push_back(sorted / floor);
    }
    const double n = double(state.iterations());
    state.counters["list_ms"] = listMs / n;
    state.counters["std_sort_ms"] = floorMs / n;
    state.counters["x_floor"] = listMs / floorMs;
}

void BM_SortColumn0Ascending(benchmark::State& s) {
    sortFullList(s, 0, 1);
}
void BM_SortColumn0Descending(benchmark::State& s) {
    sortFullList(s, 0, -1);
}
void BM_SortColumn1Ascending(benchmark::State& s) {
    sortFullList(s, 1, 1);
}
void BM_SortColumn1Descending(benchmark::State& s) {
    sortFullList(s, 1, -1);
}
void BM_SortColumn2DefaultRuleAscending(benchmark::State& s) {
    sortFullList(s, 2, 1);
}
void BM_SortColumn2DefaultRuleDescending(benchmark::State& s) {
    sortFullList(s, 2, -1);
}

constexpr int kSortRuns = 7;
BENCHMARK(BM_SortColumn0Ascending)->Iterations(kSortRuns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortColumn0Descending)->Iterations(kSortRuns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortColumn1Ascending)->Iterations(kSortRuns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortColumn1Descending)->Iterations(kSortRuns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortColumn2DefaultRuleAscending)->Iterations(kSortRuns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortColumn2DefaultRuleDescending)
    ->Iterations(kSortRuns)
    ->Unit(benchmark::kMillisecond);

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
// scrolled to its end (by one row: the rows in view move, only the new one is painted) and the
// event loop's turn that paints it. The list ends at exactly the row count named; each
// repetition is one sample. Compare the 1,000-row and 65,000-row figures.
constexpr int kAppended = 400;
void BM_AppendScrollAndPaint(benchmark::State& state) {
    const Rows& rows = programRows();
    const int target = int(state.range(0));
    Listbox list;
    list.setColumnCount(3);
    list.setColumnWidths("*,*,3*");
    list.setColumnAlignment(0, Listbox::AlignRight);
    list.setColumnAlignment(1, Listbox::AlignRight);
    list.resize(342, 322); // its size in the main window
    list.show();
    fill(list, target - kAppended);
    list.setScrollPosition(list.RowCount());
    QApplication::processEvents();
    PaintCounter counter;
    list.viewport()->installEventFilter(&counter);
    const double start = cpuMs();
    for (auto _ : state) {
        const std::size_t i = std::size_t(list.RowCount() % kRows);
        list.AddRow(rows.number[i]);
        list.setCell(list.LastIndex(), 1, rows.draw[i]);
        list.setCell(list.LastIndex(), 2, rows.letters[i]);
        list.setScrollPosition(list.RowCount());
        QApplication::processEvents();
    }
    const double perRowUs = 1e3 * (cpuMs() - start) / double(state.iterations());
    figures()["append" + std::to_string(target)].push_back(perRowUs);
    state.counters["cpu_us_per_row"] = perRowUs;
    state.counters["paints_per_row"] = double(counter.paints) / double(state.iterations());
    state.counters["rows_at_end"] = list.RowCount();
    state.counters["last_row_in_view"] =
        list.ScrollPosition() == list.verticalScrollBar()->maximum() ? 1 : 0;
}
BENCHMARK(BM_AppendScrollAndPaint)
    ->Arg(1000)
    ->Arg(65000)
    ->Iterations(kAppended)
    ->Repetitions(5)
    ->Unit(benchmark::kMicrosecond);

// Heap in use per row for the full list (cells, text, and whatever the view keeps per row),
// measured from the allocator itself.
void BM_MemoryPerRow(benchmark::State& state) {
    programRows(); // the source strings are not the list's
    for (auto _ : state) {
        const int count = int(state.range(0));
        malloc_trim(0);
        const std::size_t before = mallinfo2().uordblks + mallinfo2().hblkhd;
        auto list = std::make_unique<Listbox>();
        list->setColumnCount(3);
        list->resize(342, 322);
        fill(*list, count);
        const std::size_t after = mallinfo2().uordblks + mallinfo2().hblkhd;
        const double perRow = double(after - before) / count;
        state.counters["heap_bytes_per_row"] = perRow;
        list->setSortedColumn(1);
        list->setCompareRowsHandler(programHandler(*list));
        list->Sort();
        const std::size_t sorted = mallinfo2().uordblks + mallinfo2().hblkhd;
        const double perRowSorted = double(sorted - before) / count;
        state.counters["heap_bytes_per_row_after_sort"] = perRowSorted;
        figures()["memory" + std::to_string(count)] = {perRow, perRowSorted};
    }
}
// 60,000 rows as well as 65,536, where the row arrays are exactly full.
BENCHMARK(BM_MemoryPerRow)->Arg(60000)->Arg(65536)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Val(benchmark::State& state, QString text) {
    double sum = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(sum += Val(text));
}
BENCHMARK_CAPTURE(BM_Val, whole_number, QString("537"));
BENCHMARK_CAPTURE(BM_Val, fraction, QString("3.14159"));
BENCHMARK_CAPTURE(BM_Val, long_with_exponent, QString("  -12345678901234567890.5e-3"));

void printGoals() {
    using vitrine::bench::reportGoal;
    using vitrine::bench::spreadOf;
    using vitrine::bench::spreadText;
    vitrine::bench::beginGoals("List of 65,536 rows (processor time of this thread):");
    const char* names[] = {"column 0 (numbers)", "column 1 (numbers)", "column 2 (text)"};
    for (int column = 0; column < 3; ++column) {
        for (const char* direction : {"+", "-"}) {
            const auto found = figures().find("sort" + std::to_string(column) + direction);
            if (found == figures().end())
                continue;
            const double limit = column == 2 ? 3.0 : 5.0;
            const auto spread = spreadOf(found->second);
            reportGoal(std::string("sort from random order, ") + names[column] +
                           (direction[0] == '+' ? ", ascending" : ", descending") +
                           ", x std::sort of the keys",
                       spreadText(spread, "%.2f"), "<= " + std::to_string(int(limit)) + " x",
                       spread.median <= limit);
        }
    }
    const auto small = figures().find("append1000");
    const auto large = figures().find("append65000");
    if (small != figures().end() && large != figures().end()) {
        const auto a = spreadOf(small->second);
        const auto b = spreadOf(large->second);
        std::printf("  append, scroll and paint a row at  1,000 rows: %s us\n",
                    spreadText(a, "%.1f").c_str());
        std::printf("  append, scroll and paint a row at 65,000 rows: %s us\n",
                    spreadText(b, "%.1f").c_str());
        char figure[32];
        std::snprintf(figure, sizeof figure, "%.2f", b.median / a.median);
        reportGoal("append at 65,000 rows / at 1,000 rows, medians", figure, "<= 1.2",
                   b.median / a.median <= 1.2);
    }
    for (const int count : {60000, 65536}) {
        const auto found = figures().find("memory" + std::to_string(count));
        if (found == figures().end())
            continue;
        char figure[64];
        std::snprintf(figure, sizeof figure, "%.0f B (%.0f B after a sort)", found->second[0],
                      found->second[1]);
        reportGoal("heap per row at " + std::to_string(count) + " rows", figure, "<= 250 B",
                   std::max(found->second[0], found->second[1]) <= 250);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printGoals();
    return vitrine::bench::goalsExitCode();
}

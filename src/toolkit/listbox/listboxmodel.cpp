// The list box's rows: storage, sorting and look-ups.

#include "listboxmodel.h"

#include <QChar>
#include <algorithm>
#include <numeric>

namespace vitrine::toolkit {

namespace {

// Compaction is worth its copy only once the dead text is both sizeable and most of the pool.
constexpr std::size_t kMinGarbageToCompact = 4096;

char16_t folded(char16_t c) {
    if (c < 128)
        return (c >= u'A' && c <= u'Z') ? char16_t(c + (u'a' - u'A')) : c;
    return QChar(c).toCaseFolded().unicode();
}

// Places v[sorted..end) one by one into the sorted v[begin..sorted), finding each place by
// bisection: comparisons are what cost here (each one may call the program's handler), moving
// a few dozen ints does not.
template <typename Less>
void binaryInsertionSort(std::vector<int>& v, std::size_t begin, std::size_t sorted,
                         std::size_t end, Less& less) {
    for (std::size_t k = sorted; k < end; ++k) {
        const int item = v[k];
        std::size_t low = begin;
        std::size_t high = k;
        while (low < high) {
            const std::size_t mid = low + (high - low) / 2;
            const bool before = less(item, v[mid]);
            high = before ? mid : high;
            low = before ? low : mid + 1;
        }
        std::move_backward(v.begin() + std::ptrdiff_t(low), v.begin() + std::ptrdiff_t(k),
                           v.begin() + std::ptrdiff_t(k + 1));
        v[low] = item;
    }
}

// Merges the sorted v[begin..middle) and v[middle..end); on a tie the left one goes first.
template <typename Less, typename Prefetch>
void merge(std::vector<int>& v, std::vector<int>& buffer, std::size_t begin, std::size_t middle,
           std::size_t end, Less& less, const Prefetch& prefetch) {
    if (!less(v[middle], v[middle - 1]))
        return; // already in order: the usual case for rows appended after a sort
    std::copy(v.begin() + std::ptrdiff_t(begin), v.begin() + std::ptrdiff_t(middle),
              buffer.begin());
    std::size_t left = 0;
    const std::size_t leftEnd = middle - begin;
    std::size_t right = middle;
    std::size_t out = begin;
    // Branch-free: which side wins is a coin toss on random rows, and a mispredicted branch
    // costs about as much as reading the two cells.
    while (left < leftEnd && right < end) {
        const int r = v[right];
        const int l = buffer[left];
        const bool takeRight = less(r, l);
        v[out++] = takeRight ? r : l;
        right += takeRight;
        left += !takeRight;
        // Rows of later merge passes are scattered over the list: ask for the cells of both
        // possible next candidates while this comparison finishes.
        if (right + 1 < end)
            prefetch(v[right + 1]);
        if (left + 1 < leftEnd)
            prefetch(buffer[left + 1]);
    }
    while (left < leftEnd)
        v[out++] = buffer[left++];
}

// A stable merge sort that takes the runs already in order (or strictly in reverse order) as
// they are, as TimSort does: re-sorting a sorted list, or reversing it, costs one comparison a
// row instead of sixteen at 65,536 rows. Every index it touches is bounded whatever `less`
// answers, so even a handler that contradicts itself cannot make it read outside the list.
template <typename Less, typename Prefetch>
void stableSort(std::vector<int>& v, std::vector<int>& buffer, Less less,
                const Prefetch& prefetch) {
    const std::size_t n = v.size();
    // Runs shorter than this are lengthened by insertion; 32 to 64, so that about a power of
    // two of runs is left to merge.
    std::size_t minRun = n;
    bool remainder = false;
    while (minRun >= 64) {
        remainder = remainder || (minRun & 1);
        minRun >>= 1;
    }
    minRun += remainder ? 1 : 0;

    std::vector<std::size_t> runStarts;
    for (std::size_t start = 0; start < n;) {
        std::size_t end = start + 1;
        if (end < n) {
            if (less(v[end], v[start])) {
                while (end + 1 < n && less(v[end + 1], v[end]))
                    ++end;
                ++end;
                std::reverse(v.begin() + std::ptrdiff_t(start), v.begin() + std::ptrdiff_t(end));
            } else {
                while (end + 1 < n && !less(v[end + 1], v[end]))
                    ++end;
                ++end;
            }
        }
        const std::size_t wanted = std::min(start + minRun, n);
        if (end < wanted) {
            binaryInsertionSort(v, start, end, wanted, less);
            end = wanted;
        }
        runStarts.push_back(start);
        start = end;
    }

    if (buffer.size() < n / 2 + 1)
        buffer.resize(n / 2 + 1);
    while (runStarts.size() > 1) {
        std::vector<std::size_t> merged;
        for (std::size_t r = 0; r < runStarts.size(); r += 2) {
            merged.push_back(runStarts[r]);
            if (r + 1 == runStarts.size())
                break;
            const std::size_t end = r + 2 < runStarts.size() ? runStarts[r + 2] : n;
            const std::size_t middle = runStarts[r + 1];
            if (buffer.size() < middle - runStarts[r])
                buffer.resize(middle - runStarts[r]);
            merge(v, buffer, runStarts[r], middle, end, less, prefetch);
        }
        runStarts.swap(merged);
    }
}

} // namespace

void ListboxModel::setColumnCount(int count) {
    count = std::max(count, 0);
    const std::size_t old = m_columns.size();
    m_columns.resize(std::size_t(count));
    for (std::size_t c = old; c < m_columns.size(); ++c)
        m_columns[c].cells.resize(std::size_t(m_rows));
}

int ListboxModel::addRow(QStringView column0) {
    if (m_columns.empty())
        setColumnCount(1);
    for (std::size_t c = 0; c < m_columns.size(); ++c)
        m_columns[c].cells.push_back(c == 0 ? store(m_columns[0], column0) : CellRef{});
    return m_rows++;
}

void ListboxModel::clear() {
    // Give the memory back: an emptied list may stay empty for long.
    for (Column& c : m_columns)
        c = Column{};
    m_order = {};
    m_mergeBuffer = {};
    m_numbers = {};
    m_rows = 0;
}

ListboxModel::CellRef ListboxModel::store(Column& column, QStringView text) {
    CellRef ref;
    ref.length = std::uint32_t(text.size());
    if (!ref.inPool()) {
        std::copy(text.utf16(), text.utf16() + text.size(), ref.chars);
    } else {
        ref.setPoolOffset(std::uint32_t(column.text.size()));
        std::copy(text.utf16(), text.utf16() + CellRef::kPrefix, ref.chars + 2);
        column.text.insert(column.text.end(), text.utf16(), text.utf16() + text.size());
    }
    return ref;
}

bool ListboxModel::setCell(int row, int column, QStringView text) {
    if (unsigned(row) >= unsigned(m_rows) || unsigned(column) >= m_columns.size())
        return false;
    Column& c = m_columns[std::size_t(column)];
    CellRef& ref = c.cells[std::size_t(row)];
    const auto length = std::uint32_t(text.size());
    if (ref.inPool() && length > CellRef::kInline && length <= ref.length) {
        // A rewrite no longer than the old text reuses its place in the pool.
        std::copy(text.utf16(), text.utf16() + length, c.text.begin() + ref.poolOffset());
        std::copy(text.utf16(), text.utf16() + CellRef::kPrefix, ref.chars + 2);
        c.garbage += ref.length - length;
        ref.length = length;
    } else {
        if (ref.inPool())
            c.garbage += ref.length;
        ref = store(c, text);
    }
    if (c.garbage >= kMinGarbageToCompact && c.garbage * 2 > c.text.size())
        compact(c);
    return true;
}

void ListboxModel::compact(Column& column) {
    std::vector<char16_t> text;
    text.reserve(column.text.size() - column.garbage);
    for (CellRef& ref : column.cells) {
        if (!ref.inPool())
            continue;
        const auto from = column.text.begin() + ref.poolOffset();
        ref.setPoolOffset(std::uint32_t(text.size()));
        text.insert(text.end(), from, from + ref.length);
    }
    column.text = std::move(text);
    column.garbage = 0;
}

int ListboxModel::compareText(QStringView a, QStringView b) {
    const qsizetype n = std::min(a.size(), b.size());
    const char16_t* pa = a.utf16();
    const char16_t* pb = b.utf16();
    int caseTie = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ca = pa[i];
        const char16_t cb = pb[i];
        if (ca == cb)
            continue;
        const char16_t fa = folded(ca);
        const char16_t fb = folded(cb);
        if (fa != fb)
            return fa < fb ? -1 : 1;
        if (caseTie == 0)
            caseTie = ca < cb ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return caseTie;
}

int ListboxModel::compareCells(const Column& column, int row1, int row2) const {
    const CellRef& a = column.cells[std::size_t(row1)];
    const CellRef& b = column.cells[std::size_t(row2)];
    // The first difference of folded characters decides, whatever follows; the references hold
    // the same leading characters as the texts, so a difference found there is the answer.
    const QStringView ka = a.known();
    const QStringView kb = b.known();
    const qsizetype n = std::min(ka.size(), kb.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t fa = folded(ka[i].unicode());
        const char16_t fb = folded(kb[i].unicode());
        if (fa != fb)
            return fa < fb ? -1 : 1;
    }
    const auto whole = [&column](const CellRef& ref) {
        return ref.inPool()
                   ? QStringView(column.text.data() + ref.poolOffset(), qsizetype(ref.length))
                   : ref.known();
    };
    return compareText(whole(a), whole(b));
}

const std::vector<int>& ListboxModel::sort(int column, int direction,
                                           const CompareRowsHandler& handler) {
    m_order.resize(static_cast<std::size_t>(m_rows));
    std::iota(m_order.begin(), m_order.end(), 0);
    if (direction == 0 || unsigned(column) >= m_columns.size() || m_rows < 2)
        return m_order;

    // The handler may answer -1 for equal rows whichever way it is asked, so "less" cannot be
    // read from one answer. Row a comes first exactly when the handler, asked with b before a,
    // says b is greater: a strict weak ordering whatever it answers for equal rows.
    // The handler reads cells by row index, so the rows stay in place while it runs; only the
    // order of indices is sorted, and applied afterwards.
    const Column& sorted = m_columns[std::size_t(column)];
    const CellRef* cells = sorted.cells.data();
    if (handler) {
        m_numbers.assign(std::size_t(m_rows), std::nan(""));
        m_numbersColumn = column;
    }
    // A handler comparing numbers reads them kept after its first look at a row.
    const double* numbers = handler ? m_numbers.data() : nullptr;
    // Saves ~34 % of a text sort of 65,536 rows (listbox_bench BM_SortColumn2DefaultRule*).
    auto prefetch = [cells, numbers]([[maybe_unused]] int row) {
#if defined(__GNUC__)
        __builtin_prefetch(cells + row);
        if (numbers)
            __builtin_prefetch(numbers + row);
#endif
    };
    auto sortBy = [&](auto greater) {
        if (direction > 0)
            stableSort(
                m_order, m_mergeBuffer, [&](int a, int b) { return greater(b, a); }, prefetch);
        else
            stableSort(
                m_order, m_mergeBuffer, [&](int a, int b) { return greater(a, b); }, prefetch);
    };
    if (handler) {
        sortBy([&](int r1, int r2) {
            int result = 0;
            if (handler(r1, r2, column, result))
                return result > 0;
            return compareCells(sorted, r1, r2) > 0;
        });
        m_numbersColumn = -1;
    } else {
        sortBy([&](int r1, int r2) { return compareCells(sorted, r1, r2) > 0; });
    }
    applyOrder();
    return m_order;
}

bool ListboxModel::inOrder(int row1, int row2, int column, int direction,
                           const CompareRowsHandler& handler) const {
    if (direction == 0 || unsigned(column) >= m_columns.size() ||
        unsigned(row1) >= unsigned(m_rows) || unsigned(row2) >= unsigned(m_rows))
        return true;
    // The same rule as sort()'s: ascending, row2 goes first when row1 is greater.
    const int first = direction > 0 ? row1 : row2;
    const int second = direction > 0 ? row2 : row1;
    int result = 0;
    if (handler && handler(first, second, column, result))
        return !(result > 0);
    return compareCells(m_columns[std::size_t(column)], first, second) <= 0;
}

void ListboxModel::applyOrder() {
    // In place, cycle by cycle, so that no second copy of the cells is needed. A visited
    // place is marked by complementing its entry, restored at the end.
    std::vector<CellRef> saved(m_columns.size());
    const int n = m_rows;
    for (int start = 0; start < n; ++start) {
        if (m_order[std::size_t(start)] < 0 || m_order[std::size_t(start)] == start)
            continue;
        for (std::size_t c = 0; c < m_columns.size(); ++c)
            saved[c] = m_columns[c].cells[std::size_t(start)];
        int to = start;
        while (true) {
            const int from = m_order[std::size_t(to)];
            m_order[std::size_t(to)] = ~from;
            if (from == start) {
                for (std::size_t c = 0; c < m_columns.size(); ++c)
                    m_columns[c].cells[std::size_t(to)] = saved[c];
                break;
            }
            for (Column& column : m_columns)
                column.cells[std::size_t(to)] = column.cells[std::size_t(from)];
            to = from;
        }
    }
    for (int& from : m_order) {
        if (from < 0)
            from = ~from;
    }
}

} // namespace vitrine::toolkit

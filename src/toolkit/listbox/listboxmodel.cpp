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
    m_rows = 0;
}

ListboxModel::CellRef ListboxModel::store(Column& column, QStringView text) {
    CellRef ref{std::uint32_t(column.text.size()), std::uint32_t(text.size())};
    column.text.insert(column.text.end(), text.utf16(), text.utf16() + text.size());
    return ref;
}

bool ListboxModel::setCell(int row, int column, QStringView text) {
    if (unsigned(row) >= unsigned(m_rows) || unsigned(column) >= m_columns.size())
        return false;
    Column& c = m_columns[std::size_t(column)];
    CellRef& ref = c.cells[std::size_t(row)];
    if (std::size_t(text.size()) <= ref.length) {
        // Reuse the cell's own place: no growth for the common rewrite of a shorter text.
        std::copy(text.utf16(), text.utf16() + text.size(), c.text.begin() + ref.offset);
        c.garbage += ref.length - std::size_t(text.size());
        ref.length = std::uint32_t(text.size());
        if (text.isEmpty())
            ref.offset = 0;
    } else {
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
        const auto from = column.text.begin() + ref.offset;
        ref.offset = std::uint32_t(text.size());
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

std::vector<int> ListboxModel::sort(int column, int direction, const CompareRowsHandler& handler) {
    std::vector<int> order(static_cast<std::size_t>(m_rows));
    std::iota(order.begin(), order.end(), 0);
    if (direction == 0 || unsigned(column) >= m_columns.size() || m_rows < 2)
        return order;

    // The handler may answer -1 for equal rows whichever way it is asked, so "less" cannot be
    // read from one answer. Row a comes first exactly when the handler, asked with b before a,
    // says b is greater: that is a strict weak ordering whatever it answers for equal rows.
    const bool ascending = direction > 0;
    auto greater = [&](int r1, int r2) {
        int result = 0;
        if (handler && handler(r1, r2, column, result))
            return result > 0;
        return compareText(cell(r1, column), cell(r2, column)) > 0;
    };
    // The handler reads cells by row index, so the storage stays untouched while it runs; only
    // the order of indices is sorted, and applied afterwards.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return ascending ? greater(b, a) : greater(a, b); });

    std::vector<CellRef> moved(static_cast<std::size_t>(m_rows));
    for (Column& c : m_columns) {
        for (std::size_t i = 0; i < order.size(); ++i)
            moved[i] = c.cells[std::size_t(order[i])];
        c.cells.swap(moved);
    }
    return order;
}

std::size_t ListboxModel::reservedBytes() const {
    std::size_t bytes = m_columns.capacity() * sizeof(Column);
    for (const Column& c : m_columns)
        bytes += c.cells.capacity() * sizeof(CellRef) + c.text.capacity() * sizeof(char16_t);
    return bytes;
}

} // namespace vitrine::toolkit

// Sorting the list's rows, and knowing whether they are still in the order shown.

#include "listbox.h"

#include <QHeaderView>
#include <QWidget>

namespace vitrine::toolkit {

int Listbox::ColumnSortDirection(int index) const {
    return columnValue(index, &Column::sortDirection, int(SortNone));
}

void Listbox::setColumnSortDirection(int index, int direction) {
    Column* c = column(index);
    if (!c)
        return;
    const int before = c->sortDirection;
    c->sortDirection = direction > 0 ? SortAscending : direction < 0 ? SortDescending : SortNone;
    // The shown heading's order changed, not the rows'.
    if (index == m_headingIndex && before != c->sortDirection)
        m_rowsInOrder = RowCount() < 2;
    updateSortIndicator();
}

void Listbox::setSortedColumn(int column) {
    m_sortedColumn = (column >= 0 && column < ColumnCount()) ? column : -1;
}

void Listbox::setCompareRowsHandler(CompareRowsHandler handler) {
    m_compareRows = std::move(handler);
}

void Listbox::Sort() {
    if (m_sortedColumn < 0 || m_sorting)
        return;
    m_headingIndex = m_sortedColumn;
    m_rowsInOrder = true; // from the end of this sort on
    updateSortIndicator();
    const int direction = ColumnSortDirection(m_sortedColumn);
    if (direction == SortNone || RowCount() < 2)
        return;

    m_sorting = true;
    const std::vector<int>& order = m_model.sort(m_sortedColumn, direction, m_compareRows);
    m_sorting = false;

    // The selection and the last added row stay with their rows.
    const int selected = m_selected;
    const int last = m_lastIndex;
    for (int i = 0; i < int(order.size()); ++i) {
        if (order[std::size_t(i)] == selected)
            m_selected = i;
        if (order[std::size_t(i)] == last)
            m_lastIndex = i;
    }
    viewport()->update();
    if (s_observer)
        s_observer->rowsSorted(this);
}

void Listbox::pressHeading(int column) {
    if (column < 0 || column >= ColumnCount())
        return;
    // Reversing the direction, then sorting, each tell the order: readers would hear it twice.
    const int shownBefore = m_header->sortIndicatorSection();
    m_pressingHeading = true;
    if (column == m_headingIndex && column == m_sortedColumn)
        setColumnSortDirection(column, -ColumnSortDirection(column));
    m_sortedColumn = column;
    Sort();
    m_pressingHeading = false;
    tellSortOrderNames(shownBefore);
}

void Listbox::checkOrderAround(int row) {
    if (!m_rowsInOrder || m_headingIndex < 0)
        return;
    const int direction = ColumnSortDirection(m_headingIndex);
    // The CompareRows handler is asked as during a sort, and may change nothing as there.
    m_sorting = true;
    const bool inOrder = m_model.inOrder(row - 1, row, m_headingIndex, direction, m_compareRows) &&
                         m_model.inOrder(row, row + 1, m_headingIndex, direction, m_compareRows);
    m_sorting = false;
    if (!inOrder)
        setRowsInOrder(false);
}

void Listbox::setRowsInOrder(bool inOrder) {
    if (inOrder == m_rowsInOrder)
        return;
    m_rowsInOrder = inOrder;
    if (s_observer)
        s_observer->sortOrderNameChanged(this, m_headingIndex);
}

} // namespace vitrine::toolkit

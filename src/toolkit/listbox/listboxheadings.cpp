// The list's headings: their texts, the one shown pressed and the sort order readers hear.

#include "listboxheadings.h"

namespace vitrine::toolkit {

void Listbox::setHasHeading(bool shown) {
    m_hasHeading = shown;
    // Without this, headingFocus() would go on naming a heading while the headings are hidden.
    if (!shown)
        m_onHeadings = false;
    updateGeometries();
    if (s_observer)
        s_observer->reset(this);
}

QString Listbox::Heading(int index) const {
    return columnValue(index, &Column::heading, QString());
}

void Listbox::setHeading(int index, const QString& text) {
    Column* c = column(index);
    if (!c)
        return;
    c->heading = text;
    // The heading model keeps no texts and reads them back through Heading(), so the new text is
    // stored before this call.
    m_headings->headingChanged(index);
    if (s_observer)
        s_observer->headingChanged(this, index);
}

void Listbox::setHeadingIndex(int column) {
    m_headingIndex = (column >= 0 && column < ColumnCount()) ? column : -1;
    // Shown pressed without a sort: the rows are in its order only if there is no order to miss.
    m_rowsInOrder = RowCount() < 2;
    // Comes last because the observer told from here may ask sortOrderName(), which reads both
    // fields set above.
    updateSortIndicator();
}

void Listbox::setSortOrderNames(const QString& ascending, const QString& descending) {
    m_ascendingName = ascending;
    m_descendingName = descending;
}

QString Listbox::sortOrderName(int column) const {
    // The test for a negative column matters when no heading is shown: m_headingIndex is then -1
    // too and would match.
    if (column < 0 || column != m_headingIndex || !m_rowsInOrder)
        return {};
    const int direction = ColumnSortDirection(column);
    return direction > 0 ? m_ascendingName : direction < 0 ? m_descendingName : QString();
}

void Listbox::updateSortIndicator() {
    const int direction = ColumnSortDirection(m_headingIndex);
    // Read before the indicator moves, so that the heading losing it can be told as well.
    const int shown = m_header->sortIndicatorSection();
    const Qt::SortOrder order = direction > 0 ? Qt::AscendingOrder : Qt::DescendingOrder;
    if (m_headingIndex < 0 || direction == SortNone)
        m_header->setSortIndicator(-1, Qt::AscendingOrder);
    else
        m_header->setSortIndicator(m_headingIndex, order);
    if (!m_pressingHeading)
        tellSortOrderNames(shown);
}

void Listbox::tellSortOrderNames(int shownBefore) {
    if (!s_observer)
        return;
    // Moving the indicator from column 2 to column 0 tells 2, then 0; reversing the order on
    // column 2 tells 2 once. Either may be -1, for no heading.
    if (shownBefore != m_header->sortIndicatorSection())
        s_observer->sortOrderNameChanged(this, shownBefore);
    s_observer->sortOrderNameChanged(this, m_header->sortIndicatorSection());
}

} // namespace vitrine::toolkit

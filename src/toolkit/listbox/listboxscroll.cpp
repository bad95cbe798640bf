// Scrolling the list: the scroll range, the top row, and placing the headings above the rows.

#include "listbox.h"

#include "columnwidths.h"
#include "quietscrollbar.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimerEvent>
#include <algorithm>

namespace vitrine::toolkit {

int Listbox::ScrollPosition() const {
    return verticalScrollBar()->value();
}

void Listbox::setScrollPosition(int row) {
    flushScrollRange();
    // The scroll bar clamps to its range, whose end puts the last row at the bottom.
    static_cast<QuietScrollBar*>(verticalScrollBar())->setValueCalmly(row);
}

void Listbox::flushScrollRange() {
    if (m_rangeUpdate.isActive()) {
        m_rangeUpdate.stop();
        updateScrollRange();
    }
}

void Listbox::timerEvent(QTimerEvent* event) {
    if (event->timerId() == m_rangeUpdate.timerId()) {
        flushScrollRange();
        return;
    }
    QAbstractScrollArea::timerEvent(event);
}

int Listbox::fullyVisibleRows() const {
    return std::max(viewport()->height() / m_rowHeight, 1);
}

void Listbox::updateScrollRange() {
    m_rangeUpdate.stop();
    QScrollBar* bar = verticalScrollBar();
    const int visible = fullyVisibleRows();
    const int maximum = std::max(RowCount() - visible, 0);
    if (bar->pageStep() == visible && bar->maximum() == maximum)
        return;
    const int before = bar->value();
    {
        // Each range change queues a check of the scroll bar policies, an event per appended
        // row piling up while a loop fills the list; our policies never change.
        const QSignalBlocker blocker(bar);
        bar->setPageStep(visible);
        bar->setRange(0, maximum);
    }
    if (bar->value() != before)
        viewport()->update();
}

void Listbox::updateGeometries() {
    const int headerHeight = m_hasHeading ? m_header->sizeHint().height() : 0;
    setViewportMargins(0, headerHeight, 0, 0);
    m_header->setVisible(m_hasHeading);
    const QRect area = viewport()->geometry();
    m_header->setGeometry(area.left(), area.top() - headerHeight, area.width(), headerHeight);
    const std::vector<int> widths =
        resolveColumnWidths(m_columnWidths, ColumnCount(), area.width());
    for (std::size_t c = 0; c < widths.size(); ++c)
        m_header->resizeSection(int(c), widths[c]);
    updateScrollRange();
}

void Listbox::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateGeometries();
}

void Listbox::scrollContentsBy(int, int dy) {
    // Moving the rows already painted leaves only the rows scrolled in to paint.
    if (qAbs(dy) < fullyVisibleRows())
        viewport()->scroll(0, dy * m_rowHeight);
    else
        viewport()->update();
}

int Listbox::rowAt(QPoint viewportPos) const {
    if (viewportPos.y() < 0)
        return -1;
    const int row = ScrollPosition() + viewportPos.y() / m_rowHeight;
    return row < RowCount() ? row : -1;
}

void Listbox::ensureVisible(int row) {
    const int top = ScrollPosition();
    const int visible = fullyVisibleRows();
    if (row < top)
        setScrollPosition(row);
    else if (row >= top + visible)
        setScrollPosition(row - visible + 1);
}

} // namespace vitrine::toolkit

// The list box widget: made, its columns and rows filled and emptied, a row selected.

#include "listbox.h"

#include "columnwidths.h"
#include "listboxaccessible.h"
#include "listboxheadings.h"
#include "quietscrollbar.h"

#include <QScrollBar>
#include <algorithm>

namespace vitrine::toolkit {

Listbox::Listbox(QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_headings(new ListboxHeadingModel(this))
    , m_header(new ListboxHeaderView(this)) {
    // Before anything asks this list for its interface: one asked earlier is Qt's for good.
    installListboxAccessibility();
    m_header->setModel(m_headings);
    m_header->setSectionsClickable(true);
    m_header->setSectionsMovable(false);
    m_header->setHighlightSections(false);
    m_header->setStretchLastSection(false);
    m_header->setSectionResizeMode(QHeaderView::Fixed);
    m_header->setSortIndicatorShown(true);
    m_header->setSortIndicator(-1, Qt::AscendingOrder);
    m_header->setFocusPolicy(Qt::NoFocus);
    connect(m_header, &QHeaderView::sectionClicked, this, &Listbox::pressHeading);

    setVerticalScrollBar(new QuietScrollBar(Qt::Vertical, this)); // the area owns it
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(1);

    setColumnCount(1);
    updateRowHeight();
}

Listbox::~Listbox() = default;

ListboxObserver* Listbox::s_observer = nullptr;

void Listbox::setObserver(ListboxObserver* observer) {
    s_observer = observer;
}

bool Listbox::changeAllowed() const {
    // A CompareRows handler that changed the rows would pull them from under the sort.
    if (m_sorting)
        qWarning("Listbox: rows cannot change during a sort");
    return !m_sorting;
}

void Listbox::setColumnCount(int count) {
    count = std::max(count, 1);
    if (!changeAllowed() || count == ColumnCount())
        return;
    m_model.setColumnCount(count);
    m_columns.resize(std::size_t(count));
    if (m_headingIndex >= count)
        m_headingIndex = -1;
    if (m_sortedColumn >= count)
        m_sortedColumn = -1;
    m_headingCursor = std::min(m_headingCursor, count - 1);
    m_headings->setColumns(count);
    m_header->setSectionResizeMode(QHeaderView::Fixed);
    updateSortIndicator();
    updateGeometries();
    viewport()->update();
    if (s_observer)
        s_observer->reset(this);
}

void Listbox::setInitialValue(const QString& text) {
    QString normalized = text;
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    const QStringList lines = normalized.split(u'\n');
    qsizetype first = 0;
    if (m_hasHeading) {
        // One heading per column: those past the last column are dropped, columns the line
        // leaves out get an empty one.
        const QStringList headings = lines.value(0).split(u'\t');
        for (int c = 0; c < ColumnCount(); ++c)
            setHeading(c, headings.value(c));
        first = 1;
    }
    for (qsizetype l = first; l < lines.size(); ++l) {
        if (lines[l].isEmpty() && l == lines.size() - 1)
            break; // a trailing line break adds no row
        const QStringList cells = lines[l].split(u'\t');
        AddRow(cells[0]);
        for (qsizetype c = 1; c < cells.size(); ++c)
            setCell(m_lastIndex, int(c), cells[c]);
    }
}

void Listbox::setColumnWidths(const QString& widths) {
    m_columnWidths = widths;
    updateGeometries();
}

int Listbox::ColumnAlignment(int index) const {
    return columnValue(index, &Column::alignment, int(AlignDefault));
}

void Listbox::setColumnAlignment(int index, int code) {
    Column* c = column(index);
    if (!c)
        return;
    c->alignment = code;
    viewport()->update();
}

void Listbox::AddRow(const QString& column0) {
    if (!changeAllowed())
        return;
    m_lastIndex = m_model.addRow(column0);
    // The range follows a little later, or at once with the next scroll: a filling loop that
    // scrolls to each new row keeps the bar at its end between a row and its scroll.
    if (!m_rangeUpdate.isActive())
        m_rangeUpdate.start(100, this);
    const int top = ScrollPosition();
    if (m_lastIndex >= top && m_lastIndex <= top + fullyVisibleRows())
        viewport()->update(0, (m_lastIndex - top) * m_rowHeight, viewport()->width(), m_rowHeight);
    if (s_observer)
        s_observer->rowsInserted(this, m_lastIndex, m_lastIndex);
    // Its other cells are still empty: their place in the order is known when they are set.
    if (m_headingIndex == 0)
        checkOrderAround(m_lastIndex);
}

void Listbox::setCell(int row, int column, const QString& text) {
    if (!changeAllowed() || !m_model.setCell(row, column, text))
        return;
    const int top = ScrollPosition();
    if (row >= top && row <= top + fullyVisibleRows())
        viewport()->update(0, (row - top) * m_rowHeight, viewport()->width(), m_rowHeight);
    if (s_observer)
        s_observer->cellWritten(this, row, column);
    if (column == m_headingIndex)
        checkOrderAround(row);
}

void Listbox::DeleteAllRows() {
    if (!changeAllowed())
        return;
    m_model.clear();
    m_lastIndex = -1;
    const bool hadSelection = m_selected >= 0;
    m_selected = -1;
    m_rowsInOrder = true;
    updateScrollRange();
    viewport()->update();
    if (s_observer)
        s_observer->reset(this);
    if (hadSelection)
        emit Change();
}

void Listbox::setListIndex(int row) {
    if (row < -1 || row >= RowCount())
        row = -1;
    if (row == m_selected)
        return;
    m_selected = row;
    viewport()->update();
    if (s_observer)
        s_observer->selectionChanged(this, row);
    emit Change();
}

} // namespace vitrine::toolkit

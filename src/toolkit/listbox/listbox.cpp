// The list box widget: painting the visible rows, headings, selection, keys and scrolling.

#include "listbox.h"

#include "columnwidths.h"
#include "quietscrollbar.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleOptionFocusRect>
#include <algorithm>

namespace vitrine::toolkit {

// The headings, as the QHeaderView above the rows reads them; it holds no rows.
class ListboxHeadingModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& = {}) const override { return 0; }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : m_columns;
    }
    QVariant data(const QModelIndex&, int) const override { return {}; }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return section < m_texts.size() ? m_texts[section] : QString();
        return {};
    }

    void setColumns(int columns) {
        beginResetModel();
        m_columns = columns;
        endResetModel();
    }
    QString text(int column) const { return column < m_texts.size() ? m_texts[column] : QString(); }
    void setText(int column, const QString& text) {
        if (m_texts.size() <= column)
            m_texts.resize(column + 1);
        m_texts[column] = text;
        if (column < m_columns)
            emit headerDataChanged(Qt::Horizontal, column, column);
    }

private:
    QStringList m_texts;
    int m_columns = 0;
};

// The heading bar, marking the heading the keyboard is on: it never takes the focus itself,
// the list holds it for both its parts.
class ListboxHeaderView : public QHeaderView {
public:
    explicit ListboxHeaderView(Listbox* list)
        : QHeaderView(Qt::Horizontal, list)
        , m_list(list) {}

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override {
        QHeaderView::initStyleOptionForIndex(option, logicalIndex);
        if (hasKeyboard(logicalIndex))
            option->state |= QStyle::State_HasFocus;
    }
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        if (!hasKeyboard(logicalIndex))
            return;
        // Header styles draw no focus of their own.
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect.adjusted(2, 2, -2, -2);
        focus.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
        focus.backgroundColor = palette().color(QPalette::Button);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, this);
    }

private:
    bool hasKeyboard(int column) const {
        return m_list->hasFocus() && m_list->headingFocus() == column;
    }

    Listbox* m_list;
};

namespace {

constexpr int kCellPadding = 4;

Qt::Alignment textAlignment(int code) {
    switch (code) {
    case Listbox::AlignCenter:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case Listbox::AlignRight:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

QString rawString(QStringView view) {
    // Painting reads the pooled text in place instead of copying every visible cell.
    return QString::fromRawData(reinterpret_cast<const QChar*>(view.utf16()), view.size());
}

} // namespace

Listbox::Listbox(QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_headings(new ListboxHeadingModel(this))
    , m_header(new ListboxHeaderView(this)) {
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
    m_alignments.resize(std::size_t(count), AlignDefault);
    m_sortDirections.resize(std::size_t(count), SortAscending);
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

void Listbox::setHasHeading(bool shown) {
    m_hasHeading = shown;
    if (!shown)
        m_onHeadings = false;
    updateGeometries();
    if (s_observer)
        s_observer->reset(this);
}

QString Listbox::Heading(int column) const {
    return m_headings->text(column);
}

void Listbox::setHeading(int column, const QString& text) {
    if (column < 0)
        return;
    m_headings->setText(column, text);
    if (s_observer)
        s_observer->headingChanged(this, column);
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

int Listbox::ColumnAlignment(int column) const {
    return unsigned(column) < m_alignments.size() ? m_alignments[std::size_t(column)]
                                                  : AlignDefault;
}

void Listbox::setColumnAlignment(int column, int code) {
    if (unsigned(column) >= m_alignments.size())
        return;
    m_alignments[std::size_t(column)] = code;
    viewport()->update();
}

void Listbox::AddRow(const QString& column0) {
    if (!changeAllowed())
        return;
    m_lastIndex = m_model.addRow(column0);
    // The range follows a little later, or at once with the next scroll: a filling loop that
    // scrolls to each new row then changes the scroll bar once, not twice.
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

void Listbox::setHeadingIndex(int column) {
    m_headingIndex = (column >= 0 && column < ColumnCount()) ? column : -1;
    // Shown pressed without a sort: the rows are in its order only if there is no order to miss.
    m_rowsInOrder = RowCount() < 2;
    updateSortIndicator();
}

void Listbox::setSortOrderNames(const QString& ascending, const QString& descending) {
    m_ascendingName = ascending;
    m_descendingName = descending;
}

QString Listbox::sortOrderName(int column) const {
    if (column < 0 || column != m_headingIndex || !m_rowsInOrder)
        return {};
    const int direction = ColumnSortDirection(column);
    return direction > 0 ? m_ascendingName : direction < 0 ? m_descendingName : QString();
}

int Listbox::ColumnSortDirection(int column) const {
    return unsigned(column) < m_sortDirections.size() ? m_sortDirections[std::size_t(column)]
                                                      : SortNone;
}

void Listbox::setColumnSortDirection(int column, int direction) {
    if (unsigned(column) >= m_sortDirections.size())
        return;
    const int before = m_sortDirections[std::size_t(column)];
    m_sortDirections[std::size_t(column)] = direction > 0 ? 1 : direction < 0 ? -1 : 0;
    // The shown heading's order changed, not the rows'.
    if (column == m_headingIndex && before != m_sortDirections[std::size_t(column)])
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
    if (column == m_headingIndex && column == m_sortedColumn)
        setColumnSortDirection(column, -ColumnSortDirection(column));
    m_sortedColumn = column;
    Sort();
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

void Listbox::updateSortIndicator() {
    const int direction = ColumnSortDirection(m_headingIndex);
    const int shown = m_header->sortIndicatorSection();
    const Qt::SortOrder order = direction > 0 ? Qt::AscendingOrder : Qt::DescendingOrder;
    if (m_headingIndex < 0 || direction == SortNone)
        m_header->setSortIndicator(-1, Qt::AscendingOrder);
    else
        m_header->setSortIndicator(m_headingIndex, order);
    if (!s_observer)
        return;
    if (shown != m_header->sortIndicatorSection())
        s_observer->sortOrderNameChanged(this, shown);
    s_observer->sortOrderNameChanged(this, m_header->sortIndicatorSection());
}

void Listbox::updateRowHeight() {
    m_rowHeight = std::max(fontMetrics().height() + kCellPadding, 1);
    m_widthBound.reset(QFontMetricsF(font()));
    updateScrollRange();
    viewport()->update();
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

void Listbox::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        updateRowHeight();
        updateGeometries();
    }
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

void Listbox::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect area = event->rect();
    const int top = ScrollPosition();
    const int first = top + std::max(area.top(), 0) / m_rowHeight;
    const int last = std::min(top + area.bottom() / m_rowHeight, RowCount() - 1);
    const QFontMetrics metrics = fontMetrics();
    const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
    const int width = viewport()->width();

    for (int row = first; row <= last; ++row) {
        const int y = (row - top) * m_rowHeight;
        const bool selected = row == m_selected;
        if (selected)
            painter.fillRect(0, y, width, m_rowHeight, palette().brush(group, QPalette::Highlight));
        painter.setPen(
            palette().color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        for (int column = 0; column < ColumnCount(); ++column) {
            const QRect cellRect(m_header->sectionViewportPosition(column) + kCellPadding, y,
                                 m_header->sectionSize(column) - 2 * kCellPadding, m_rowHeight);
            if (cellRect.width() <= 0 || !cellRect.intersects(area))
                continue;
            QString text = rawString(cellView(row, column));
            const qreal bound = m_widthBound.of(text);
            if ((bound < 0 || bound > cellRect.width()) &&
                metrics.horizontalAdvance(text) > cellRect.width())
                text = metrics.elidedText(text, Qt::ElideRight, cellRect.width());
            painter.drawText(cellRect, int(textAlignment(ColumnAlignment(column))), text);
        }
    }

    if (hasFocus() && !m_onHeadings && m_selected >= 0) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = QRect(0, (m_selected - top) * m_rowHeight, width, m_rowHeight);
        focus.backgroundColor = palette().color(group, QPalette::Highlight);
        focus.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
        if (focus.rect.intersects(area))
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void Listbox::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    setHeadingFocus(-1);
    setListIndex(rowAt(event->position().toPoint()));
    event->accept();
}

void Listbox::setHeadingFocus(int column) {
    const bool onHeadings = column >= 0 && headingsReachable();
    if (onHeadings)
        m_headingCursor = std::min(column, ColumnCount() - 1);
    const bool changed = onHeadings != m_onHeadings || onHeadings;
    m_onHeadings = onHeadings;
    if (!changed)
        return;
    m_header->viewport()->update();
    viewport()->update();
    if (hasFocus() && s_observer)
        s_observer->keyboardMoved(this);
}

void Listbox::focusInEvent(QFocusEvent* event) {
    // Tab comes in on the headings, Shift+Tab on the rows: the order they are walked in.
    if (event->reason() == Qt::TabFocusReason && headingsReachable()) {
        m_onHeadings = true;
        m_headingCursor = 0;
    } else if (event->reason() == Qt::BacktabFocusReason) {
        m_onHeadings = false;
    }
    QAbstractScrollArea::focusInEvent(event);
    m_header->viewport()->update();
    viewport()->update();
    // After the focus event Qt sends for the whole list, so that readers end on the heading
    // or row within it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (hasFocus() && s_observer)
                s_observer->keyboardMoved(this);
        },
        Qt::QueuedConnection);
}

void Listbox::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    m_header->viewport()->update();
    viewport()->update();
}

bool Listbox::focusNextPrevChild(bool next) {
    // The headings and the rows are two stops of one control.
    if (next && m_onHeadings) {
        setHeadingFocus(-1);
        return true;
    }
    if (!next && !m_onHeadings && headingsReachable() && hasFocus()) {
        setHeadingFocus(m_headingCursor);
        return true;
    }
    return QAbstractScrollArea::focusNextPrevChild(next);
}

bool Listbox::keyOnHeadings(QKeyEvent* event) {
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (event->key()) {
    case Qt::Key_Left:
        setHeadingFocus(std::max(m_headingCursor - 1, 0));
        return true;
    case Qt::Key_Right:
        setHeadingFocus(std::min(m_headingCursor + 1, ColumnCount() - 1));
        return true;
    case Qt::Key_Home:
        setHeadingFocus(0);
        return true;
    case Qt::Key_End:
        setHeadingFocus(ColumnCount() - 1);
        return true;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        pressHeading(m_headingCursor);
        return true;
    case Qt::Key_Down:
        setHeadingFocus(-1);
        return true;
    default:
        return false;
    }
}

void Listbox::keyPressEvent(QKeyEvent* event) {
    if (m_onHeadings) {
        if (keyOnHeadings(event))
            event->accept();
        else
            QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const int rows = RowCount();
    int target = m_selected;
    switch (event->key()) {
    case Qt::Key_Up:
        if ((m_selected == 0 || rows == 0) && headingsReachable()) {
            setHeadingFocus(m_headingCursor);
            return;
        }
        target = m_selected < 0 ? rows - 1 : std::max(m_selected - 1, 0);
        break;
    case Qt::Key_Down:
        target = std::min(m_selected + 1, rows - 1);
        break;
    case Qt::Key_PageUp:
        target = std::max(m_selected - fullyVisibleRows(), 0);
        break;
    case Qt::Key_PageDown:
        target = std::min(std::max(m_selected, 0) + fullyVisibleRows(), rows - 1);
        break;
    case Qt::Key_Home:
        target = 0;
        break;
    case Qt::Key_End:
        target = rows - 1;
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    if (rows == 0)
        return;
    setListIndex(target);
    ensureVisible(target);
}

} // namespace vitrine::toolkit

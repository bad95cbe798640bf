// The multi-column list box: headings that sort on a click, rows of text, one
// selected row. Built for tens of thousands of rows: only the visible rows are painted, and
// appending a row costs the same however long the list is. Painted by hand rather than through
// an item view: scrolling a QTreeView to its end grows with the rows, and a QTableView keeps a
// header section per row for nothing; a QHeaderView still draws the headings.
#pragma once

#include "listboxmodel.h"
#include "textwidthbound.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QHeaderView;

namespace vitrine::toolkit {

class Listbox;
class ListboxHeadingModel;

// Told what changes in every list, beyond what the list's own signals say, by those who show the
// lists another way (to screen readers). Called at once, on the list's thread; one call is a
// pointer test and a virtual call, and nothing at all while no observer is set.
class ListboxObserver {
public:
    virtual void rowsInserted(Listbox* list, int first, int last) = 0;
    virtual void cellWritten(Listbox* list, int row, int column) = 0;
    // Every row may have moved.
    virtual void rowsSorted(Listbox* list) = 0;
    // The rows or the columns all changed at once: emptied, columns added or taken away,
    // headings shown or hidden.
    virtual void reset(Listbox* list) = 0;
    virtual void headingChanged(Listbox* list, int column) = 0;
    // What sortOrderName(column) says may have changed.
    virtual void sortOrderNameChanged(Listbox* list, int column) = 0;
    // `row` became the selected row (-1: none).
    virtual void selectionChanged(Listbox* list, int row) = 0;
    // The list has the focus and the keyboard moved within it, to a heading or to the rows.
    virtual void keyboardMoved(Listbox* list) = 0;

protected:
    ~ListboxObserver() = default;
};

class Listbox : public QAbstractScrollArea {
    Q_OBJECT

public:
    // See ListboxModel::CompareRowsHandler; row indices are valid for Cell() during the call.
    using CompareRowsHandler = ListboxModel::CompareRowsHandler;

    // Column alignment codes.
    enum Alignment { AlignDefault = 0, AlignLeft = 1, AlignCenter = 2, AlignRight = 3 };
    // Sort direction codes.
    enum SortDirection { SortDescending = -1, SortNone = 0, SortAscending = 1 };

    explicit Listbox(QWidget* parent = nullptr);
    ~Listbox() override;

    int ColumnCount() const { return m_model.columnCount(); }
    void setColumnCount(int count);
    bool HasHeading() const { return m_hasHeading; }
    void setHasHeading(bool shown);
    // A heading goes with its column: outside the columns it reads empty and is not kept.
    QString Heading(int column) const;
    void setHeading(int column, const QString& text);
    // Lines separated by \r, \n or \r\n, cells by tabs. With headings the first line gives the
    // headings of columns 0, 1, ... (one per column, extra ones dropped) and any further lines
    // become rows; without, every line is a row.
    void setInitialValue(const QString& text);
    // See resolveColumnWidths(): "*,*,3*", "120,*", "25%,*"...
    QString ColumnWidths() const { return m_columnWidths; }
    void setColumnWidths(const QString& widths);
    int ColumnAlignment(int column) const;
    void setColumnAlignment(int column, int code);

    // Appends a row at the end, never sorted into place, with `column0` in its first cell.
    void AddRow(const QString& column0);
    int RowCount() const { return m_model.rowCount(); }
    // The index of the row added last, following it when a sort moves it; -1 when the list
    // has none.
    int LastIndex() const { return m_lastIndex; }
    // Cells outside the list read as empty; writing there changes nothing.
    QString Cell(int row, int column) const { return cellView(row, column).toString(); }
    void setCell(int row, int column, const QString& text);
    // The cell's text without a copy; valid until the list next changes.
    QStringView cellView(int row, int column) const { return m_model.cell(row, column); }
    // Val of the cell's text; cheaper than Val(cellView()) when asked again during a sort.
    double cellNumber(int row, int column) const { return m_model.number(row, column); }
    void DeleteAllRows();

    // The selected row, -1 for none.
    int ListIndex() const { return m_selected; }
    void setListIndex(int row);

    // The index of the top visible row. A value past the end scrolls to the end, with the last
    // row in view at the bottom.
    int ScrollPosition() const;
    void setScrollPosition(int row);

    // The heading shown pressed, with the sort indicator; -1 for none.
    int HeadingIndex() const { return m_headingIndex; }
    void setHeadingIndex(int column);
    // 1 ascending (the default), -1 descending, 0 not sorted.
    int ColumnSortDirection(int column) const;
    void setColumnSortDirection(int column, int direction);
    int SortedColumn() const { return m_sortedColumn; }
    void setSortedColumn(int column);
    // Sorts on SortedColumn in its direction and shows that heading as the sort heading.
    void Sort();
    // What a click on a heading does: sorts on that column, reversing the order when it is
    // already the sorted one.
    void pressHeading(int column);

    // The heading the keyboard is on, -1 when it is on the rows. Tab into the list lands on
    // the first heading; Tab or Down goes on to the rows.
    int headingFocus() const { return m_onHeadings ? m_headingCursor : -1; }
    // The words that tell a screen reader how a heading sorts; English until the program
    // gives its own.
    void setSortOrderNames(const QString& ascending, const QString& descending);
    // "ascending" or "descending" for the heading shown sorted while the rows are in its order;
    // empty for the others, and for it too once a change has put a row out of that order.
    QString sortOrderName(int column) const;

    // The CompareRows event, asked about every pair of rows that a sort compares.
    void setCompareRowsHandler(CompareRowsHandler handler);

    QHeaderView* headingView() const { return m_header; }
    int rowHeight() const { return m_rowHeight; }
    // The row under a point of the viewport, -1 below the last row.
    int rowAt(QPoint viewportPos) const;

    // The observer every list tells of its changes; one for all lists, nullptr for none.
    // Not owned.
    static void setObserver(ListboxObserver* observer);

signals:
    // The selected row changed.
    void Change();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // What the list keeps for each column besides its cells. A property of a column is one
    // field here: columns come and go with all of theirs.
    struct Column {
        QString heading;
        int alignment = AlignDefault;
        int sortDirection = SortAscending;
    };
    // The column's state, nullptr outside the columns.
    const Column* column(int index) const {
        return unsigned(index) < m_columns.size() ? &m_columns[std::size_t(index)] : nullptr;
    }
    Column* column(int index) {
        return unsigned(index) < m_columns.size() ? &m_columns[std::size_t(index)] : nullptr;
    }
    // One field of the column's state; `none` outside the columns.
    template <typename T> T columnValue(int index, T Column::*field, T none) const {
        const Column* c = column(index);
        return c ? c->*field : none;
    }

    void updateSortIndicator();
    // Tells the observer that the shown heading's sort order name may have changed, once for
    // a whole press of a heading rather than at each step of it.
    void tellSortOrderNames(int shownBefore);
    // Whether the rows are in the shown heading's order, as far as the change of `row` tells.
    void checkOrderAround(int row);
    void setRowsInOrder(bool inOrder);
    bool headingsReachable() const { return m_hasHeading && ColumnCount() > 0; }
    // Moves the keyboard between the headings (at `column`) and the rows (-1).
    void setHeadingFocus(int column);
    bool keyOnHeadings(QKeyEvent* event);
    void updateGeometries();
    void updateScrollRange();
    void flushScrollRange();
    void timerEvent(QTimerEvent* event) override;
    void updateRowHeight();
    int fullyVisibleRows() const;
    void ensureVisible(int row);
    bool changeAllowed() const;

    ListboxModel m_model;
    ListboxHeadingModel* m_headings = nullptr;
    QHeaderView* m_header = nullptr;
    CompareRowsHandler m_compareRows;
    QString m_columnWidths;
    std::vector<Column> m_columns;
    bool m_hasHeading = true;
    bool m_sorting = false;
    // Within a press of a heading, whose steps would each tell readers the order again.
    bool m_pressingHeading = false;
    int m_rowHeight = 20;
    TextWidthBound m_widthBound;
    int m_lastIndex = -1;
    // The scroll range set a little after a new row (see AddRow), which keeps the bar at its
    // end; as a tuning it saves nothing measurable (fill_bench BM_FillCpu, listbox_bench
    // BM_AppendScrollAndPaint).
    QBasicTimer m_rangeUpdate;
    int m_selected = -1;
    int m_headingIndex = -1;
    int m_sortedColumn = -1;
    // The rows are in the order the heading shows: true after a sort, false once a change
    // puts a row out of it (appended rows are not sorted into place).
    bool m_rowsInOrder = true;
    bool m_onHeadings = false;
    int m_headingCursor = 0;
    QString m_ascendingName = QStringLiteral("ascending");
    QString m_descendingName = QStringLiteral("descending");

    static ListboxObserver* s_observer;
};

} // namespace vitrine::toolkit

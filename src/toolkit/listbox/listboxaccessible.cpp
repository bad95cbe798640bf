// The list box as screen readers see it.

#include "listboxaccessible.h"

#include "listbox.h"
#include "toolkit/core/readerevents.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <QWindow>
#include <utility>
#include <vector>

namespace vitrine::toolkit {

namespace {

// Presents a list to readers as a table and tells them when it changes. Requests come in through
// listboxFactory, which makes one ListboxAccessible for a list; that makes header and cell parts
// on demand, registers them with QAccessible and keeps their ids, so a position gives the same
// part until forgetParts drops them. Changes go out the other way: the list calls its observer,
// ListboxAnnouncer, which builds an event and passes it through send. Both directions number the
// children alike, headers first and then cells row by row, so headerCount and cellIndex must stay
// in step with ListboxAccessible::child.
QAccessibleInterface* listInterface(Listbox* list) {
    return QAccessible::queryAccessibleInterface(list);
}

// Zero while the headings are hidden, so showing or hiding them shifts the child index of each
// cell by ColumnCount. That is why Listbox::setHasHeading reports a reset.
int headerCount(const Listbox* list) {
    return list->HasHeading() ? list->ColumnCount() : 0;
}

// The child index of a cell: the headers come first.
int cellIndex(const Listbox* list, int row, int column) {
    // With 3 columns and headings shown, row 2, column 1 is 3 + 2 * 3 + 1 = 10; with headings
    // hidden it is 7. ListboxAccessible::child undoes this: (10 - 3) / 3 = 2 and (10 - 3) % 3 = 1.
    return headerCount(list) + row * list->ColumnCount() + column;
}

// What cells and headers share: a parent list, no children, no text to set.
class ListboxPartAccessible : public QAccessibleInterface {
public:
    explicit ListboxPartAccessible(Listbox* list)
        : m_list(list) {}

    // A part has no QObject for QAccessible to find it by. It is therefore reached by its
    // registered id, and events about it name the list plus a child index.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_list ? m_list->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return m_list ? listInterface(m_list.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    // Becomes null when the list is destroyed, which is why the parts' isValid() tests it before
    // anything else.
    QPointer<Listbox> m_list;
};

class ListboxHeaderAccessible : public ListboxPartAccessible, public QAccessibleActionInterface {
public:
    ListboxHeaderAccessible(Listbox* list, int column)
        : ListboxPartAccessible(list)
        , m_column(column) {}

    // A negative column is not tested here because ListboxAccessible::header refuses one before
    // making the part. The upper bound is tested on each call, since columns can go away after the
    // part was made.
    bool isValid() const override {
        return m_list && m_list->HasHeading() && m_column < m_list->ColumnCount();
    }
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
    QString text(QAccessible::Text t) const override {
        if (!isValid())
            return {};
        if (t == QAccessible::Name)
            return m_list->Heading(m_column);
        // Empty unless this is the heading the rows are sorted by and they are still in that
        // order.
        if (t == QAccessible::Description)
            return m_list->sortOrderName(m_column);
        return {};
    }
    QRect rect() const override {
        if (!isValid())
            return {};
        const QHeaderView* header = m_list->headingView();
        return QRect(header->mapToGlobal(QPoint(header->sectionViewportPosition(m_column), 0)),
                     QSize(header->sectionSize(m_column), header->height()));
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.focusable = true;
        if (isValid())
            s.focused = m_list->hasFocus() && m_list->headingFocus() == m_column;
        return s;
    }
    // The cast comes before the conversion to void* because the action interface is a second base
    // class with its own address inside the object; returning plain this would give the caller the
    // wrong base.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    // Goes through pressHeading, the same call that Space and Enter make on a heading, so a
    // reader's press and a key press have the same effect.
    void doAction(const QString& name) override {
        if (name == pressAction() && isValid())
            m_list->pressHeading(m_column);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    int column() const { return m_column; }

private:
    int m_column;
};

class ListboxCellAccessible : public ListboxPartAccessible, public QAccessibleTableCellInterface {
public:
    ListboxCellAccessible(Listbox* list, int row, int column)
        : ListboxPartAccessible(list)
        , m_row(row)
        , m_column(column) {}

    // A cell stands for a position, not for a particular row's content. If the list shrinks below
    // that position the cell turns invalid and answers with empty values.
    bool isValid() const override {
        return m_list && m_row < m_list->RowCount() && m_column < m_list->ColumnCount();
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid())
            return {};
        return m_list->Cell(m_row, m_column);
    }
    QRect rect() const override {
        if (!isValid() || !inView())
            return {};
        const QHeaderView* header = m_list->headingView();
        // Rows share one height, so the offset is a plain product: with row 10 at the top and rows
        // 20 pixels high, row 12 starts at 40.
        const int top = (m_row - m_list->ScrollPosition()) * m_list->rowHeight();
        return QRect(
            m_list->viewport()->mapToGlobal(QPoint(header->sectionViewportPosition(m_column), top)),
            QSize(header->sectionSize(m_column), m_list->rowHeight()));
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.selectable = true;
        s.focusable = true;
        if (!isValid())
            return s;
        s.selected = isSelected();
        // Selection is by row, so each cell of the selected row reports focus while the keyboard
        // is on the rows. focusChild and the focus events name only the cell in column 0.
        s.focused = s.selected && m_list->hasFocus() && m_list->headingFocus() < 0;
        // Readers speak only the cells of a row that are showing. The view may follow the rows
        // being added, away from the row the user is on; that row is still the one to read.
        s.offscreen = !s.selected && !inView();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override { return isValid() && m_list->ListIndex() == m_row; }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        QAccessibleInterface* list = parent();
        if (!isValid() || !m_list->HasHeading() || !list)
            return {};
        // The column serves as the child index because the headers come first; this holds only
        // while headings are shown, hence the test above.
        return {list->child(m_column)};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    // A row counts as in view when its top edge is inside the viewport, even if the rest is cut
    // off. With a height of 50 and rows of 20, the third row starts at 40 and is in, the fourth at
    // 60 is out. Horizontal scrolling plays no part.
    bool inView() const {
        const int top = m_list->ScrollPosition();
        return m_row >= top && (m_row - top) * m_list->rowHeight() < m_list->viewport()->height();
    }

    int m_row;
    int m_column;
};

class ListboxAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit ListboxAccessible(Listbox* list)
        : QAccessibleWidget(list, QAccessible::Table) {}
    ~ListboxAccessible() override { forgetParts(); }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override {
        return headerCount(list()) + list()->RowCount() * list()->ColumnCount();
    }
    // Indexes past the end need no test of their own: with headings, 3 columns and 4 rows, index
    // 15 gives row 4, which cellAt refuses with nullptr.
    QAccessibleInterface* child(int index) const override {
        const int headers = headerCount(list());
        if (index < 0)
            return nullptr;
        if (index < headers)
            return header(index);
        const int columns = list()->ColumnCount();
        return cellAt((index - headers) / columns, (index - headers) % columns);
    }
    // The inverse of child(). The part's class tells which numbering applies, and a part whose
    // position no longer exists gives -1, as does a null pointer.
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (const auto* cell = dynamic_cast<const ListboxCellAccessible*>(child))
            return cell->isValid() ? cellIndex(list(), cell->rowIndex(), cell->columnIndex()) : -1;
        if (const auto* heading = dynamic_cast<const ListboxHeaderAccessible*>(child))
            return heading->isValid() ? heading->column() : -1;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QHeaderView* header = list()->headingView();
        const QPoint inHeader = header->mapFromGlobal(QPoint(x, y));
        // The heading bar is tried before the rows. A point beyond the last section gives column
        // -1, which header() and cellAt() turn into nullptr.
        if (list()->HasHeading() && header->rect().contains(inHeader))
            return this->header(header->logicalIndexAt(inHeader.x()));
        const QPoint inRows = list()->viewport()->mapFromGlobal(QPoint(x, y));
        if (!list()->viewport()->rect().contains(inRows))
            return nullptr;
        // The column comes from the header even for a point in the rows, because the header's
        // sections set where the columns lie; the cells' rect() relies on the same.
        return cellAt(list()->rowAt(inRows), header->logicalIndexAt(inRows.x()));
    }
    // With no row selected the index is negative and cellAt gives nullptr, so no child is named as
    // focused.
    QAccessibleInterface* focusChild() const override {
        if (list()->headingFocus() >= 0)
            return header(list()->headingFocus());
        return cellAt(list()->ListIndex(), 0);
    }

    // The table.
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || row >= list()->RowCount() || column < 0 || column >= list()->ColumnCount())
            return nullptr;
        // Row in the upper 32 bits, column in the lower: row 2, column 1 gives 8589934593. The
        // range test above has to come first, since a negative column would be sign-extended over
        // the row's bits.
        const qint64 key = (qint64(row) << 32) | qint64(column);
        auto found = m_cells.constFind(key);
        if (found == m_cells.constEnd()) {
            // Owned by QAccessible's registry from here on; deleted with this interface.
            found = m_cells.insert(key, QAccessible::registerAccessibleInterface(
                                            new ListboxCellAccessible(list(), row, column)));
        }
        return QAccessible::accessibleInterface(*found);
    }
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // Gives the heading's text even while the headings are hidden, when no header child exists to
    // ask.
    QString columnDescription(int column) const override { return list()->Heading(column); }
    QString rowDescription(int) const override { return {}; }
    int columnCount() const override { return list()->ColumnCount(); }
    int rowCount() const override { return list()->RowCount(); }
    int selectedCellCount() const override {
        return list()->ListIndex() >= 0 ? list()->ColumnCount() : 0;
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return list()->ListIndex() >= 0 ? 1 : 0; }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        // The test for a selection sits in the loop condition, so without one the result is empty,
        // in line with selectedCellCount.
        for (int c = 0; list()->ListIndex() >= 0 && c < list()->ColumnCount(); ++c)
            cells << cellAt(list()->ListIndex(), c);
        return cells;
    }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override {
        if (list()->ListIndex() < 0)
            return {};
        return {list()->ListIndex()};
    }
    bool isColumnSelected(int) const override { return false; }
    // The lower bound matters: without it row -1 would equal the index that means no selection,
    // and unselectRow(-1) would report success.
    bool isRowSelected(int row) const override { return row >= 0 && row == list()->ListIndex(); }
    bool selectRow(int row) override {
        if (row < 0 || row >= list()->RowCount())
            return false;
        // The list has one selected row at most, so this replaces the selection instead of adding
        // to it.
        list()->setListIndex(row);
        return true;
    }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override {
        if (!isRowSelected(row))
            return false;
        list()->setListIndex(-1);
        return true;
    }
    bool unselectColumn(int) override { return false; }
    // Sorting also arrives as DataChanged. The parts can stay then because they read their text
    // from the list when asked and keep none of it.
    void modelChange(QAccessibleTableModelChangeEvent* event) override {
        // Rows are only ever appended, so no cell made so far moves; anything else starts over.
        if (event->modelChangeType() == QAccessibleTableModelChangeEvent::RowsInserted ||
            event->modelChangeType() == QAccessibleTableModelChangeEvent::DataChanged)
            return;
        forgetParts();
    }

private:
    // The cast holds because listboxFactory makes this interface only for a Listbox.
    Listbox* list() const { return static_cast<Listbox*>(widget()); }

    QAccessibleInterface* header(int column) const {
        if (column < 0 || column >= headerCount(list()))
            return nullptr;
        // Growing comes before the reference below is taken, since resizing may move the entries.
        // New entries are 0, meaning no interface made yet.
        if (m_headers.size() <= std::size_t(column))
            m_headers.resize(std::size_t(column) + 1, 0);
        QAccessible::Id& id = m_headers[std::size_t(column)];
        if (!id)
            id = QAccessible::registerAccessibleInterface(
                new ListboxHeaderAccessible(list(), column));
        return QAccessible::accessibleInterface(id);
    }

    // Deletes the interfaces themselves, so pointers handed out earlier are dead afterwards and
    // callers must ask for the child again. Ids left at 0 belong to headers that were never asked
    // for.
    void forgetParts() {
        for (const QAccessible::Id id : std::as_const(m_cells))
            QAccessible::deleteAccessibleInterface(id);
        m_cells.clear();
        for (const QAccessible::Id id : m_headers) {
            if (id)
                QAccessible::deleteAccessibleInterface(id);
        }
        m_headers.clear();
    }

    // Mutable because the const look-ups fill both caches on first use.
    mutable QHash<qint64, QAccessible::Id> m_cells;
    mutable std::vector<QAccessible::Id> m_headers;
};

// Returning nullptr for other objects lets QAccessible go on to its other factories.
QAccessibleInterface* listboxFactory(const QString&, QObject* object) {
    if (auto* list = qobject_cast<Listbox*>(object))
        return new ListboxAccessible(list); // QAccessible's cache owns it

    return nullptr;
}

QAccessible::UpdateHandler recorder = nullptr;

// Asked before an event is built, so that with no reader and no recorder a change to the list
// costs only this test and creates no interfaces.
bool listening() {
    return recorder || QAccessible::isActive();
}

// The events sent from here live on the caller's stack, so a recorder must copy what it needs and
// not keep the pointer.
void send(QAccessibleEvent* event) {
    if (recorder) {
        recorder(event);
        // What Qt does first with a table change, were a reader listening.
        if (event->type() == QAccessible::TableModelChanged && !QAccessible::isActive())
            listInterface(static_cast<Listbox*>(event->object()))
                ->tableInterface()
                ->modelChange(static_cast<QAccessibleTableModelChangeEvent*>(event));
    }
    QAccessible::updateAccessibility(event);
}

// The event's object is the list, and the child index picks the part within it; -1 means the list
// itself.
void sendToChild(Listbox* list, QAccessible::Event type, int child) {
    QAccessibleEvent event(list, type);
    event.setChild(child);
    send(&event);
}

// Takes table coordinates with both ends included, not child indexes: headers are not counted, so
// the first row is 0 whether headings show or not.
void sendModelChange(Listbox* list, QAccessibleTableModelChangeEvent::ModelChangeType type,
                     int firstRow, int firstColumn, int lastRow, int lastColumn) {
    QAccessibleTableModelChangeEvent event(list, type);
    event.setFirstRow(firstRow);
    event.setFirstColumn(firstColumn);
    event.setLastRow(lastRow);
    event.setLastColumn(lastColumn);
    send(&event);
}

// What the lists tell readers as they change; nothing when no reader listens.
class ListboxAnnouncer final : public ListboxObserver {
public:
    void rowsInserted(Listbox* list, int first, int last) override {
        if (listening())
            sendModelChange(list, QAccessibleTableModelChangeEvent::RowsInserted, first, 0, last,
                            list->ColumnCount() - 1);
    }
    void cellWritten(Listbox* list, int row, int column) override {
        cellsChanged(list, row, column, row, column);
    }
    void rowsSorted(Listbox* list) override {
        // For an empty list the last row is -1, below the first, and cellsChanged then sends
        // nothing.
        cellsChanged(list, 0, 0, list->RowCount() - 1, list->ColumnCount() - 1);
    }
    // Sent even when the list is empty and the last row is -1, since modelChange has to drop the
    // parts made before.
    void reset(Listbox* list) override {
        if (listening())
            sendModelChange(list, QAccessibleTableModelChangeEvent::ModelReset, 0, 0,
                            list->RowCount() - 1, list->ColumnCount() - 1);
    }
    void headingChanged(Listbox* list, int column) override {
        // With headings hidden the count is 0 and the change is dropped; otherwise the column
        // number would name a cell of the first row.
        if (!listening() || column < 0 || column >= headerCount(list))
            return;
        sendToChild(list, QAccessible::NameChanged, column);
        announceNameText(listInterface(list)->child(column));
    }
    void sortOrderNameChanged(Listbox* list, int column) override {
        // The sort order is in the headings' descriptions.
        if (!listening() || column < 0 || column >= headerCount(list))
            return;
        sendToChild(list, QAccessible::DescriptionChanged, column);
        // The order a sort gave is heard from the focused heading's description.
        announceDescriptionText(listInterface(list)->child(column));
    }
    void selectionChanged(Listbox* list, int row) override {
        // Clearing the selection is not announced, as there is no row to name.
        if (!listening() || row < 0)
            return;
        const int child = cellIndex(list, row, 0);
        // Focus goes out only while the keyboard is on the rows, and before Selection. A selection
        // made by the program in an unfocused list sends Selection alone.
        if (list->hasFocus() && list->headingFocus() < 0)
            sendToChild(list, QAccessible::Focus, child);
        sendToChild(list, QAccessible::Selection, child);
    }
    // The heading or row the keyboard is on within the list took the focus.
    void keyboardMoved(Listbox* list) override {
        if (!listening())
            return;
        if (list->headingFocus() >= 0)
            sendToChild(list, QAccessible::Focus, list->headingFocus());
        else if (list->ListIndex() >= 0)
            sendToChild(list, QAccessible::Focus, cellIndex(list, list->ListIndex(), 0));
        else
            sendToChild(list, QAccessible::Focus, -1);
    }

private:
    static void cellsChanged(Listbox* list, int firstRow, int firstColumn, int lastRow,
                             int lastColumn) {
        if (listening() && lastRow >= firstRow)
            sendModelChange(list, QAccessibleTableModelChangeEvent::DataChanged, firstRow,
                            firstColumn, lastRow, lastColumn);
    }
};

} // namespace

void installListboxAccessibility() {
    // A static local runs its initializer once, so later calls neither install the factory again
    // nor replace the observer.
    static const bool installed = [] {
        QAccessible::installFactory(listboxFactory);
        // Static because the lists keep using this pointer after the function returns.
        static ListboxAnnouncer announcer;
        Listbox::setObserver(&announcer);
        return true;
    }();
    Q_UNUSED(installed);
}

QAccessible::UpdateHandler installListboxEventRecorder(QAccessible::UpdateHandler handler) {
    // Handing back the old handler lets the caller restore it when done.
    return std::exchange(recorder, handler);
}

} // namespace vitrine::toolkit

// What screen readers see of a Listbox: a table whose first children are its column headers
// (pressed to sort, their description telling the order), then its cells row by row. Cells
// have no widget of their own, so their interfaces are made only when a reader asks for them.
#pragma once

#include <QAccessible>

namespace vitrine::toolkit {

class Listbox;

// Makes QAccessible use the interface above for every Listbox; safe to call more than once.
void installListboxAccessibility();

// Gets every event the lists send, as QAccessible's update handler would, and before it; even
// where no reader is active (the offscreen platform has none), for tests. Returns the handler
// it replaces; nullptr removes it.
QAccessible::UpdateHandler installListboxEventRecorder(QAccessible::UpdateHandler handler);

// What the list tells readers as it changes; nothing when no reader listens.
// `row` became the selected (and focused) row.
void announceListboxSelection(Listbox* list, int row);
// The heading or row the keyboard is on within the list took the focus.
void announceListboxFocus(Listbox* list);
void announceListboxRowsInserted(Listbox* list, int first, int last);
void announceListboxCellsChanged(Listbox* list, int firstRow, int firstColumn, int lastRow,
                                 int lastColumn);
// Rows or columns all changed at once: readers read the list again.
void announceListboxReset(Listbox* list);
void announceListboxHeadingName(Listbox* list, int column);
void announceListboxHeadingDescription(Listbox* list, int column);

} // namespace vitrine::toolkit

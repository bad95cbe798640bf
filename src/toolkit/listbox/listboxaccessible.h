// What screen readers see of a Listbox: a list whose children are its heading bar and its rows,
// each row read as "heading: text" pairs. Rows have no widget of their own, so their interfaces
// are made only when a reader asks for them.
#pragma once

#include <QAccessible>

namespace vitrine::toolkit {

class Listbox;

// Makes QAccessible use the interface above for every Listbox; safe to call more than once.
void installListboxAccessibility();

// Tells readers that `row` became the selected (and focused) row.
void announceListboxSelection(Listbox* list, int row);

} // namespace vitrine::toolkit

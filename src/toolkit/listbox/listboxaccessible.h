// What screen readers see of a Listbox: a table whose first children are its column headers
// (pressed to sort, their description telling the order), then its cells row by row. Cells
// have no widget of their own, so their interfaces are made only when a reader asks for them.
#pragma once

#include <QAccessible>

namespace vitrine::toolkit {

class Listbox;

// Makes QAccessible use the interface above for every Listbox, and tells readers what changes in
// the lists as the lists' observer. Each list calls it as it is made; the first call does it.
void installListboxAccessibility();

// Gets every event the lists send, as QAccessible's update handler would, and before it; even
// where no reader is active (the offscreen platform has none), for tests. Returns the handler
// it replaces; nullptr removes it.
QAccessible::UpdateHandler installListboxEventRecorder(QAccessible::UpdateHandler handler);

} // namespace vitrine::toolkit

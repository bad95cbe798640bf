// The order of the main window list's two number columns: one rule, answered by the window's
// CompareRows handler and used as it is by anything that must sort as the window does.

#pragma once

#include "toolkit/listbox/listbox.h"

namespace vitrine {

// Columns 0 and 1 compare as numbers (Val of the two cells' texts): `result` becomes 1 when
// row1's number is greater and -1 otherwise, equal numbers included, and the answer is true,
// so that the list uses it. Any other column answers false without touching `result`: the
// list's own text rule decides.
bool compareNumberColumns(const toolkit::Listbox& list, qint32 row1, qint32 row2, qint32 column,
                          qint32& result);

} // namespace vitrine

#include "NumberColumns.h"

namespace vitrine {

bool compareNumberColumns(const toolkit::Listbox& list, qint32 row1, qint32 row2, qint32 column,
                          qint32& result) {
    if (column != 0 && column != 1)
        return false;
    const double number2 = list.cellNumber(row2, column);
    const double number1 = list.cellNumber(row1, column);
    // Equal numbers answer -1 too; the list reads that as "neither comes first".
    result = number1 > number2 ? 1 : -1;
    return true;
}

} // namespace vitrine

// The buttons that open the sheet, the drawer and the floating window.

#include "WinMain.h"

namespace vitrine {

void WinMain::attachSecondaryWindowHandlers() {}

} // namespace vitrine

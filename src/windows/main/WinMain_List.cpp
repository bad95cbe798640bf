// The self-filling list and its sorting.

#include "WinMain.h"

namespace vitrine {

void WinMain::attachListHandlers() {}

} // namespace vitrine

#include "WinMain.h"

namespace vitrine {

void WinMain::_CreateControls0() {}

} // namespace vitrine

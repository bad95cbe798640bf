// The main window's figures beside its table of controls (WinMain_Layout.cpp): its size, the
// sizes a control takes in turn, and where the floating window opens. In content-area pixels
// at the reference font, like the table's rectangles; those that are scaled, scale the same way.

#pragma once

#include <QPoint>
#include <QSize>

namespace vitrine::mainTable {

inline constexpr QSize content{1040, 740};
// The triangle's text area: one line folded, the whole text unfolded.
inline constexpr int triangleTextFolded = 22;
inline constexpr int triangleTextUnfolded = 130;
// The floating window's top-right corner from its button's: right of it, and above. Not
// scaled: it only keeps the window off the button.
inline constexpr QPoint floatingFromButton{5, -40};

} // namespace vitrine::mainTable

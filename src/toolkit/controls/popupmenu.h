// A popup menu (a combo box) whose closed list tells screen readers nothing.

#pragma once

class QComboBox;

namespace vitrine::toolkit {

// Qt 6.8 and later expose the rows of a combo box's list over AT-SPI even while the list is
// closed, its current row marked focused: a reader asking what has the focus is pointed into
// a list nobody sees. The list keeps no current row while it is closed; Qt gives it the combo
// box's own each time it opens.
void keepClosedListUnfocused(QComboBox* combo);

} // namespace vitrine::toolkit

// A popup menu: a combo box whose closed list tells screen readers nothing but its new choice.

#pragma once

#include <QComboBox>

namespace vitrine::toolkit {

// Qt 6.8 and later expose the rows of a combo box's list over AT-SPI even while the list is
// closed, its current row marked focused: a reader asking what has the focus is pointed into
// a list nobody sees. The list keeps no current row while it is closed, and is given the
// chosen one as it opens.
// A new choice, by the keyboard or from the list, is told to readers as the row now chosen: Qt
// tells only that the box's selection changed, which Orca 43 cannot read from Qt 6.4.
class PopupMenu : public QComboBox {
    Q_OBJECT
public:
    explicit PopupMenu(QWidget* parent = nullptr);

    void showPopup() override;
    void hidePopup() override;

private:
    void forgetListRow();
    void tellChosenRow();
};

} // namespace vitrine::toolkit

// A popup menu: a combo box whose closed list tells screen readers nothing.

#pragma once

#include <QComboBox>

namespace vitrine::toolkit {

// Qt 6.8 and later expose the rows of a combo box's list over AT-SPI even while the list is
// closed, its current row marked focused: a reader asking what has the focus is pointed into
// a list nobody sees. The list keeps no current row while it is closed, and is given the
// chosen one as it opens.
class PopupMenu : public QComboBox {
    Q_OBJECT
public:
    explicit PopupMenu(QWidget* parent = nullptr);

    void showPopup() override;
    void hidePopup() override;

private:
    void forgetListRow();
};

} // namespace vitrine::toolkit

#include "popupmenu.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

namespace vitrine::toolkit {

PopupMenu::PopupMenu(QWidget* parent)
    : QComboBox(parent) {
    // Qt moves the list's current row with the choice, open or not.
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (!view()->isVisible())
            forgetListRow();
    });
}

void PopupMenu::showPopup() {
    if (QItemSelectionModel* selection = view()->selectionModel()) {
        selection->setCurrentIndex(model()->index(currentIndex(), modelColumn(), rootModelIndex()),
                                   QItemSelectionModel::ClearAndSelect);
    }
    QComboBox::showPopup();
}

void PopupMenu::hidePopup() {
    QComboBox::hidePopup();
    // Once the row chosen, which Qt reads from the list after closing it.
    QMetaObject::invokeMethod(this, &PopupMenu::forgetListRow, Qt::QueuedConnection);
}

void PopupMenu::forgetListRow() {
    if (QItemSelectionModel* selection = view()->selectionModel())
        selection->clearCurrentIndex();
}

} // namespace vitrine::toolkit

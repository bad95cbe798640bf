#include "popupmenu.h"

#include "toolkit/core/readerevents.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QItemSelectionModel>

namespace vitrine::toolkit {

PopupMenu::PopupMenu(QWidget* parent)
    : QComboBox(parent) {
    // Qt moves the list's current row with the choice, open or not.
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        // Qt closes the list before a row taken from it becomes the choice; a change made while
        // it is open is one readers follow there.
        if (!view()->isVisible()) {
            forgetListRow();
            tellChosenRow();
        }
    });
}

void PopupMenu::tellChosenRow() {
    if (currentIndex() < 0)
        return;
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view());
    if (!list)
        return;
    QAccessibleInterface* row = nullptr;
    if (QAccessibleTableInterface* table = list->tableInterface())
        row = table->cellAt(currentIndex(), modelColumn());
    else
        row = list->child(currentIndex());
    announceActiveDescendant(this, row);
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

#include "popupmenu.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QItemSelectionModel>

namespace vitrine::toolkit {
namespace {

void forgetCurrentRow(QAbstractItemView* list) {
    if (list->selectionModel())
        list->selectionModel()->clearCurrentIndex();
}

// Watches the list's popup for its closing.
class ClosedListWatcher : public QObject {
public:
    ClosedListWatcher(QAbstractItemView* list, QObject* parent)
        : QObject(parent)
        , m_list(list) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide)
            forgetCurrentRow(m_list);
        return QObject::eventFilter(watched, event);
    }

private:
    QAbstractItemView* m_list;
};

} // namespace

void keepClosedListUnfocused(QComboBox* combo) {
    QAbstractItemView* list = combo->view();
    // The list's popup, made with the list.
    list->window()->installEventFilter(new ClosedListWatcher(list, combo));
    QObject::connect(combo, &QComboBox::currentIndexChanged, list, [list] {
        if (!list->isVisible())
            forgetCurrentRow(list);
    });
    forgetCurrentRow(list);
}

} // namespace vitrine::toolkit

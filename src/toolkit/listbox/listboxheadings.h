// The heading bar's model and view, which the list builds on a QHeaderView.
#pragma once

#include "listbox.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QStyleOptionFocusRect>

namespace vitrine::toolkit {

// The list's headings, as the QHeaderView above the rows reads them; it holds no rows.
class ListboxHeadingModel : public QAbstractTableModel {
public:
    explicit ListboxHeadingModel(Listbox* list)
        : QAbstractTableModel(list)
        , m_list(list) {}

    int rowCount(const QModelIndex& = {}) const override { return 0; }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : m_columns;
    }
    QVariant data(const QModelIndex&, int) const override { return {}; }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return m_list->Heading(section);
        return {};
    }

    void setColumns(int columns) {
        beginResetModel();
        m_columns = columns;
        endResetModel();
    }
    void headingChanged(int column) {
        if (column < m_columns)
            emit headerDataChanged(Qt::Horizontal, column, column);
    }

private:
    Listbox* m_list;
    int m_columns = 0;
};

// The heading bar, marking the heading the keyboard is on: it never takes the focus itself,
// the list holds it for both its parts.
class ListboxHeaderView : public QHeaderView {
public:
    explicit ListboxHeaderView(Listbox* list)
        : QHeaderView(Qt::Horizontal, list)
        , m_list(list) {}

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override {
        QHeaderView::initStyleOptionForIndex(option, logicalIndex);
        if (hasKeyboard(logicalIndex))
            option->state |= QStyle::State_HasFocus;
    }
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        if (!hasKeyboard(logicalIndex))
            return;
        // Header styles draw no focus of their own.
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect.adjusted(2, 2, -2, -2);
        focus.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
        focus.backgroundColor = palette().color(QPalette::Button);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, this);
    }

private:
    bool hasKeyboard(int column) const {
        return m_list->hasFocus() && m_list->headingFocus() == column;
    }

    Listbox* m_list;
};

} // namespace vitrine::toolkit

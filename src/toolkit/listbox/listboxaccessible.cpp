// The list box as screen readers see it.

#include "listboxaccessible.h"

#include "listbox.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <QWindow>

namespace vitrine::toolkit {

namespace {

class ListboxRowAccessible : public QAccessibleInterface {
public:
    ListboxRowAccessible(Listbox* list, int row)
        : m_list(list)
        , m_row(row) {}

    bool isValid() const override { return m_list && m_row < m_list->RowCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_list ? m_list->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(m_list.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid())
            return {};
        QStringList parts;
        for (int c = 0; c < m_list->ColumnCount(); ++c) {
            const QString heading = m_list->Heading(c);
            const QString cell = m_list->Cell(m_row, c);
            parts << (heading.isEmpty() ? cell : heading + QLatin1String(": ") + cell);
        }
        return parts.join(QLatin1String(", "));
    }

    QRect rect() const override {
        if (!isValid() || !inView())
            return {};
        const int top = (m_row - m_list->ScrollPosition()) * m_list->rowHeight();
        const QWidget* viewport = m_list->viewport();
        return QRect(viewport->mapToGlobal(QPoint(0, top)),
                     QSize(viewport->width(), m_list->rowHeight()));
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        s.selectable = true;
        s.focusable = true;
        if (!isValid())
            return s;
        s.selected = m_list->ListIndex() == m_row;
        s.focused = s.selected && m_list->hasFocus();
        s.offscreen = !inView();
        return s;
    }

    int row() const { return m_row; }

private:
    bool inView() const {
        const int top = m_list->ScrollPosition();
        return m_row >= top && (m_row - top) * m_list->rowHeight() < m_list->viewport()->height();
    }

    QPointer<Listbox> m_list;
    int m_row;
};

class ListboxAccessible : public QAccessibleWidget {
public:
    explicit ListboxAccessible(Listbox* list)
        : QAccessibleWidget(list, QAccessible::List) {}
    ~ListboxAccessible() override {
        for (const QAccessible::Id id : std::as_const(m_rows))
            QAccessible::deleteAccessibleInterface(id);
    }

    // Child 0 is the heading bar, child 1 + r is row r.
    int childCount() const override { return 1 + list()->RowCount(); }
    QAccessibleInterface* child(int index) const override {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(list()->headingView());
        const int row = index - 1;
        if (row < 0 || row >= list()->RowCount())
            return nullptr;
        auto found = m_rows.constFind(row);
        if (found == m_rows.constEnd()) {
            // Owned by QAccessible's registry from here on; deleted with this interface.
            found = m_rows.insert(row, QAccessible::registerAccessibleInterface(
                                           new ListboxRowAccessible(list(), row)));
        }
        return QAccessible::accessibleInterface(*found);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child)
            return -1;
        if (child->object() == list()->headingView())
            return 0;
        if (const auto* row = dynamic_cast<const ListboxRowAccessible*>(child))
            return row->isValid() ? 1 + row->row() : -1;
        return -1;
    }
    QAccessibleInterface* focusChild() const override {
        return list()->ListIndex() >= 0 ? child(1 + list()->ListIndex()) : nullptr;
    }

private:
    Listbox* list() const { return static_cast<Listbox*>(widget()); }

    mutable QHash<int, QAccessible::Id> m_rows;
};

QAccessibleInterface* listboxFactory(const QString&, QObject* object) {
    if (auto* list = qobject_cast<Listbox*>(object))
        return new ListboxAccessible(list); // QAccessible's cache owns it

    return nullptr;
}

} // namespace

void installListboxAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(listboxFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void announceListboxSelection(Listbox* list, int row) {
    if (!QAccessible::isActive() || row < 0)
        return;
    QAccessibleEvent focus(list, QAccessible::Focus);
    focus.setChild(1 + row);
    QAccessible::updateAccessibility(&focus);
    QAccessibleEvent selection(list, QAccessible::Selection);
    selection.setChild(1 + row);
    QAccessible::updateAccessibility(&selection);
}

} // namespace vitrine::toolkit

// What the secondary windows share: each is built from a table of its own, the way the main
// window is, over the frame it derives from.

#pragma once

#include "windows/ControlTable.h"

#include <QSize>
#include <QString>
#include <span>
#include <utility>

namespace vitrine::secondary {

// A secondary window's table: its name, title and sizes, and its controls. Sizes and rectangles
// are in content-area pixels at the reference font, as in the main window's table.
struct Table {
    const char* name;
    QString (*title)();
    QSize content;
    QSize minimum;
    std::span<const table::Row> rows;
};

// Gives the window its table's name, title and sizes, scaled with the font; it is resizeable.
void layOut(toolkit::Window& window, const Table& table);

// A window over `Base` (a toolkit window of some frame) built from `table`, which deletes itself
// once closed. Each window adds what is its own (handlers, names for screen readers) in its
// CreateControls0_(), after this one's, and its constructor calls build().
template <typename Base> class SecondaryWindow : public Base {
protected:
    template <typename... FrameArguments>
    explicit SecondaryWindow(const Table& table, FrameArguments&&... arguments)
        : Base(std::forward<FrameArguments>(arguments)...)
        , m_table(table) {
        this->setAttribute(Qt::WA_DeleteOnClose);
        this->setObjectName(QLatin1String(table.name));
    }

    void Layout() override { layOut(*this, m_table); }
    void CreateControls() override { CreateControls0_(); }
    // The table's controls, in its order.
    virtual void CreateControls0_() { table::build(*this, m_table.rows, table::Fit::AsDrawn); }

private:
    const Table& m_table;
};

} // namespace vitrine::secondary

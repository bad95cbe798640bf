// The secondary windows' common layout.

#include "SecondaryWindow.h"

#include "toolkit/core/fontscale.h"

namespace vitrine::secondary {

void layOut(toolkit::Window& window, const Table& table) {
    // table.title is a pointer to a function, so the text is fetched at each call and not when the
    // constant table was set up.
    window.setTitle(table.title());
    const QSize size = toolkit::scaled(table.content, toolkit::layoutScale());
    window.setContentSize(size.width(), size.height());
    window.setMinimumContentSize(table.minimum.width(), table.minimum.height());
    window.setResizeable(true);
}

} // namespace vitrine::secondary

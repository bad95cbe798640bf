// The secondary windows' builders.

#include "SecondaryTables.h"

#include "toolkit/core/fontscale.h"
#include "toolkit/core/textarea.h"

#include <QLabel>
#include <QPushButton>

namespace vitrine::secondary {
namespace {

// Builds windows and their controls from tables of unscaled rectangles. Each add function makes
// its control a child of window.content(), so Qt deletes it with its parent, and hands it to
// placed, which names it, scales its rectangle and gives it to the window with its edge locks.
// layOut sizes the window by the same scale, so controls and content area stay in proportion.
template <typename Control>
Control* placed(toolkit::Window& window, Control* control, const char* name, const Place& place) {
    control->setObjectName(QLatin1String(name));
    window.place(control, toolkit::scaled(place.rect, toolkit::layoutScale()), place.locks);
    return control;
}

} // namespace

void layOut(toolkit::Window& window, const QString& title, const Sizes& sizes) {
    window.setTitle(title);
    // Only the content size is scaled; the minimum is handed on as the table gives it, 64 by 64
    // for the windows listed there.
    const QSize size = toolkit::scaled(sizes.content, toolkit::layoutScale());
    window.setContentSize(size.width(), size.height());
    window.setMinimumContentSize(sizes.minimum.width(), sizes.minimum.height());
    window.setResizeable(true);
}

QLabel* addText(toolkit::Window& window, const char* name, const QString& text,
                const Place& place) {
    auto* label = new QLabel(text, window.content());
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return placed(window, label, name, place);
}

toolkit::TextArea* addTextArea(toolkit::Window& window, const char* name, const QString& text,
                               const Place& place) {
    auto* area = new toolkit::TextArea(window.content());
    area->setPlainText(text);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setTabChangesFocus(true);
    return placed(window, area, name, place);
}

QPushButton* addButton(toolkit::Window& window, const char* name, const QString& text,
                       const Place& place) {
    return placed(window, new QPushButton(text, window.content()), name, place);
}

} // namespace vitrine::secondary

// The scale that keeps pixel layouts in step with the interface font.

#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

namespace vitrine::toolkit {

// The font the windows' pixel layouts were drawn for: the standard interface font of a desktop
// without settings of its own (what Qt's generic and offscreen themes give), at which every
// text fits its box.
QFont referenceFont();

// How much larger than the reference the application's font is, by line height: the factor
// every pixel layout is multiplied by. Never below 1, so a smaller font keeps the layout it
// was drawn for, where its texts fit all the more.
qreal layoutScale();

// `rect` at `scale`. Its edges are scaled, not its size, so boxes that touched still touch
// and boxes that were apart never meet.
QRect scaled(const QRect& rect, qreal scale);
QSize scaled(const QSize& size, qreal scale);

} // namespace vitrine::toolkit

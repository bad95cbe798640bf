// The scale that keeps pixel layouts in step with the interface font.

#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

namespace vitrine::toolkit {

// The font the windows' pixel layouts were drawn for, DejaVu Sans 9 pt at 96 dpi (the standard
// interface font of a desktop without settings of its own), and its metrics as measured once with
// Qt 6.4's FreeType engine. They are constants rather than measured at run time: another family
// set as the desktop's sans-serif (Noto Sans, say) must not become its own reference.
QFont referenceFont();
// QFontMetrics::height(): the line a text takes.
inline constexpr int referenceLineHeight = 14;
// QFontMetricsF::horizontalAdvance() of "a" to "z": how wide words run (6.75 px a
// letter).
inline constexpr qreal referenceAlphabetWidth = 175.5625;

// How much larger than the reference `font` is, by line height or by letter width, whichever is
// further: the factor every pixel layout is multiplied by. Never below 1, so a smaller font keeps
// the layout it was drawn for, where its texts fit all the more.
qreal layoutScale(const QFont& font);
// layoutScale() of the application's font.
qreal layoutScale();

// `rect` at `scale`. Its edges are scaled, not its size, so boxes that touched still touch
// and boxes that were apart never meet.
QRect scaled(const QRect& rect, qreal scale);
QSize scaled(const QSize& size, qreal scale);

} // namespace vitrine::toolkit

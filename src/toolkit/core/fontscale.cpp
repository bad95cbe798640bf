// The layout scale for the application's font.

#include "fontscale.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <algorithm>

namespace vitrine::toolkit {

QFont referenceFont() {
    return QFont(QStringLiteral("DejaVu Sans"), 9);
}

namespace {

// `font` made afresh. A font keeps the resolution it was made at: on Wayland the application's
// font is made at the output's physical resolution, before Qt takes the 96 dpi it is told, and
// measures a pixel taller than the same font made later (as every other font of the program
// is). That is no reason to grow the windows.
QFont madeNow(const QFont& font) {
    QFont fresh(font.families());
    if (font.pointSizeF() > 0)
        fresh.setPointSizeF(font.pointSizeF());
    else
        fresh.setPixelSize(font.pixelSize());
    fresh.setWeight(font.weight());
    fresh.setItalic(font.italic());
    fresh.setStretch(font.stretch());
    return fresh;
}

} // namespace

qreal layoutScale(const QFont& font) {
    const QFont measured = madeNow(font);
    const qreal height = QFontMetrics(measured).height();
    const qreal width =
        QFontMetricsF(measured).horizontalAdvance(QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    return std::max({1.0, height / referenceLineHeight, width / referenceAlphabetWidth});
}

qreal layoutScale() {
    return layoutScale(QApplication::font());
}

QRect scaled(const QRect& rect, qreal scale) {
    if (scale == 1.0)
        return rect;
    const int left = qRound(rect.left() * scale);
    const int top = qRound(rect.top() * scale);
    const int right = qRound((rect.left() + rect.width()) * scale);
    const int bottom = qRound((rect.top() + rect.height()) * scale);
    return {left, top, right - left, bottom - top};
}

QSize scaled(const QSize& size, qreal scale) {
    return scaled(QRect(QPoint(), size), scale).size();
}

} // namespace vitrine::toolkit

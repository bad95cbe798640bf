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

qreal layoutScale(const QFont& font) {
    // Measured from the font as given, so with the application's own rendering settings.
    const qreal height = QFontMetrics(font).height();
    const qreal width =
        QFontMetricsF(font).horizontalAdvance(QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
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

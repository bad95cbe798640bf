// The layout scale for the application's font.

#include "fontscale.h"

#include <QApplication>
#include <QFontMetrics>
#include <algorithm>

namespace vitrine::toolkit {

QFont referenceFont() {
    return QFont(QStringLiteral("Sans Serif"), 9);
}

qreal layoutScale() {
    // The reference is measured as a copy of the application's font, so that both go through the
    // same rendering settings: on Wayland the same 9 pt font is a pixel taller than a fresh
    // QFont of it, which is no reason to grow the window.
    const QFont current = QApplication::font();
    const QFont standard = referenceFont();
    QFont reference = current;
    reference.setFamily(standard.family());
    reference.setPointSizeF(standard.pointSizeF());
    reference.setWeight(QFont::Normal);
    reference.setItalic(false);
    const int referenceHeight = QFontMetrics(reference).height();
    const int currentHeight = QFontMetrics(current).height();
    if (referenceHeight <= 0)
        return 1.0;
    return std::max(1.0, qreal(currentHeight) / referenceHeight);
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

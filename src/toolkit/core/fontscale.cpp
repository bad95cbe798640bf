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
    const int reference = QFontMetrics(referenceFont()).height();
    const int current = QFontMetrics(QApplication::font()).height();
    if (reference <= 0)
        return 1.0;
    return std::max(1.0, qreal(current) / reference);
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

#include "textwidthbound.h"

#include <QFontMetricsF>

namespace vitrine::toolkit {

void TextWidthBound::reset(const QFontMetricsF& metrics) {
    for (int c = 0; c < int(m_advance.size()); ++c)
        m_advance[std::size_t(c)] =
            c < 0x20 || c == 0x7f ? -1 : metrics.horizontalAdvance(QChar(c));
    // Kerning may push a pair apart by a pixel or two; one average character covers a line's worth.
    m_slack = metrics.averageCharWidth() + 1;
}

qreal TextWidthBound::of(QStringView text) const {
    qreal sum = m_slack;
    for (const QChar c : text) {
        if (c.unicode() >= m_advance.size())
            return -1;
        const qreal advance = m_advance[c.unicode()];
        if (advance < 0)
            return -1;
        sum += advance;
    }
    return sum;
}

} // namespace vitrine::toolkit

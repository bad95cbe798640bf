// A quick upper bound on how wide a cell's text is, so that painting can skip measuring it.
#pragma once

#include <QStringView>

#include <array>

class QFontMetricsF;

namespace vitrine::toolkit {

// Measuring a text shapes it, which costs as much as drawing it. For plain ASCII text the sum of
// each character's own advance, plus room for kerning, is never narrower than the shaped text,
// and costs a table look-up per character: a cell whose bound fits needs no measuring.
class TextWidthBound {
public:
    // Until reset, every text is unknown.
    TextWidthBound() { m_advance.fill(-1); }
    // Reads the advances of the font; call again when the font changes.
    void reset(const QFontMetricsF& metrics);
    // The bound in pixels, or -1 when the text holds a character the table does not know.
    qreal of(QStringView text) const;

private:
    std::array<qreal, 128> m_advance{};
    qreal m_slack = 0;
};

} // namespace vitrine::toolkit

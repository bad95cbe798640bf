// Parsing a ColumnWidths text and sharing a width among the columns.

#include "columnwidths.h"

#include "val.h"

#include <QList>

#include <algorithm>
#include <cmath>
#include <optional>

namespace vitrine::toolkit {

namespace {

// An entry's number, or nothing when the entry does not start with one.
std::optional<double> amountOf(QStringView text) {
    text = text.trimmed();
    // Only a leading digit or point counts as a number, so "-5" or "abc" gives nothing and the
    // caller falls back to one star.
    const bool number = !text.isEmpty() && (text[0].isDigit() || text[0] == u'.');
    return number ? std::optional<double>(Val(text)) : std::nullopt;
}

} // namespace

// Reads the entries first, then gives pixel and percentage columns their widths from left to
// right, and last divides the rest among the stars, whose total must be known by then.
std::vector<int> resolveColumnWidths(QStringView widths, int columns, int available) {
    enum class Kind { Pixels, Percent, Stars };
    struct Entry {
        Kind kind = Kind::Stars;
        double amount = 1;
    };
    // Each entry starts as one star, which is what columns beyond the end of the text keep.
    std::vector<Entry> entries(std::size_t(std::max(columns, 0)));
    std::size_t index = 0;
    for (QStringView part : widths.split(u',')) {
        if (index == entries.size())
            break;
        Entry& entry = entries[index++];
        const QStringView text = part.trimmed();
        if (text.endsWith(u'*'))
            entry = {Kind::Stars, amountOf(text.chopped(1)).value_or(1.0)};
        else if (const auto percent =
                     text.endsWith(u'%') ? amountOf(text.chopped(1)) : std::nullopt)
            entry = {Kind::Percent, *percent};
        else if (const auto pixels = amountOf(text))
            entry = {Kind::Pixels, *pixels};
        // Written as a negated test so that NaN fails it too and becomes one star.
        if (!(entry.amount >= 0) || std::isinf(entry.amount))
            entry = {};
    }

    std::vector<int> pixels(entries.size(), 0);
    int remaining = std::max(available, 0);
    double stars = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        if (e.kind == Kind::Stars) {
            stars += e.amount;
            continue;
        }
        const double wanted = e.kind == Kind::Pixels ? e.amount : e.amount * available / 100.0;
        // Earlier columns win when space is short: "80,50%" in 100 pixels gives 80 and 20. The 1e9
        // cap keeps the rounded value within int.
        pixels[i] = std::min(int(std::lround(std::min(wanted, 1e9))), remaining);
        remaining -= pixels[i];
    }
    // With only "0*" entries the sum is zero; skipping avoids dividing by it and leaves those
    // columns at 0.
    if (stars > 0) {
        // Rounding the running total, not each width, is what makes the shares add up exactly.
        double before = 0;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].kind != Kind::Stars)
                continue;
            const double after = before + entries[i].amount;
            // Three equal stars over 100 pixels round to running totals 33, 67 and 100, giving
            // widths 33, 34 and 33.
            pixels[i] = int(std::lround(after * remaining / stars)) -
                        int(std::lround(before * remaining / stars));
            before = after;
        }
    }
    return pixels;
}

} // namespace vitrine::toolkit

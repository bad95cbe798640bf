// Val: the text-to-number conversion the windows use on list cells.
// Locale-free and allocation-free: a sort on numbers reads every row of its column once.
#pragma once

#include <QStringView>
#include <cstdint>

namespace vitrine::toolkit {

// Reads the number that starts `text`: leading spaces and tabs are skipped, then an optional
// sign, digits, an optional fraction ("." digits) and an optional exponent ("e" or "E", optional
// sign, digits). Reading stops at the first character that does not fit, so "12abc" gives 12 and
// "1e" gives 1. Text that does not start with a number gives 0. The decimal mark is always ".".
// Numbers too large for a double give an infinity of their sign, too small ones a zero.
inline double Val(QStringView text);

namespace detail {
double valGeneral(QStringView text);
} // namespace detail

inline double Val(QStringView text) {
    // Saves ~50 % of a Val of "537", ~10 % of a number sort (listbox_bench BM_Val, BM_SortColumn1*)
    // Most cells hold nothing but a short whole number, exact in a double: read it in one pass,
    // inline.
    const qsizetype size = text.size();
    if (size > 0 && size <= 15) {
        const char16_t* p = text.utf16();
        std::uint64_t whole = 0;
        qsizetype i = 0;
        for (; i < size; ++i) {
            const unsigned digit = unsigned(p[i]) - u'0';
            if (digit > 9)
                break;
            whole = whole * 10 + digit;
        }
        if (i == size)
            return double(whole);
    }
    return detail::valGeneral(text);
}

} // namespace vitrine::toolkit

// Reading a number at the start of a text, as list cells hold them.

#include "val.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

namespace vitrine::toolkit {

namespace {

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Exact powers of ten up to the largest one a double holds without rounding.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// from_chars decides rounding correctly from at most 768 significant digits; we keep that many
// and fold whatever is dropped into one sticky digit so that ties still round the right way.
constexpr int kMaxDigits = 767;

} // namespace

double detail::valGeneral(QStringView text) {
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();

    while (p < end && (*p == u' ' || *p == u'\t'))
        ++p;
    bool negative = false;
    if (p < end && (*p == u'+' || *p == u'-')) {
        negative = *p == u'-';
        ++p;
    }

    char digits[kMaxDigits + 32];
    int count = 0;          // significant digits kept in `digits`
    bool sticky = false;    // a non-zero digit was dropped past kMaxDigits
    std::int64_t power = 0; // the kept digits are scaled by 10^power
    std::uint64_t mantissa = 0;

    const char16_t* q = p;
    for (; q < end && isDigit(*q); ++q) {
        if (count == 0 && *q == u'0')
            continue;
        if (count < kMaxDigits) {
            mantissa = mantissa * 10 + (*q - u'0');
            digits[count++] = char(*q);
        } else {
            ++power;
            sticky = sticky || *q != u'0';
        }
    }
    bool anyDigit = q > p;
    if (q < end && *q == u'.') {
        const char16_t* f = q + 1;
        for (; f < end && isDigit(*f); ++f) {
            if (count == 0 && *f == u'0') {
                --power;
            } else if (count < kMaxDigits) {
                mantissa = mantissa * 10 + (*f - u'0');
                digits[count++] = char(*f);
                --power;
            } else {
                sticky = sticky || *f != u'0';
            }
        }
        anyDigit = anyDigit || f > q + 1;
        q = f;
    }
    if (!anyDigit)
        return 0.0;

    if (q < end && (*q == u'e' || *q == u'E')) {
        const char16_t* e = q + 1;
        bool negativeExponent = false;
        if (e < end && (*e == u'+' || *e == u'-')) {
            negativeExponent = *e == u'-';
            ++e;
        }
        if (e < end && isDigit(*e)) {
            // Saturate: anything past this overflows or underflows a double anyway.
            std::int64_t exponent = 0;
            for (; e < end && isDigit(*e); ++e)
                exponent = std::min<std::int64_t>(exponent * 10 + (*e - u'0'), 100000);
            power += negativeExponent ? -exponent : exponent;
        }
    }

    if (count == 0)
        return negative ? -0.0 : 0.0;

    double value = 0;
    if (count <= 19 && mantissa <= (std::uint64_t(1) << 53) && power >= -22 && power <= 22) {
        // Both operands are exact, so one rounding gives the correctly rounded result.
        value = power >= 0 ? double(mantissa) * kExactPowers[power]
                           : double(mantissa) / kExactPowers[-power];
    } else {
        const std::int64_t magnitude = count + power; // decimal places left of the point
        if (sticky) {
            digits[count++] = '1';
            --power;
        }
        digits[count++] = 'e';
        const auto written = std::to_chars(digits + count, digits + sizeof digits, power);
        const auto parsed = std::from_chars(digits, written.ptr, value);
        if (parsed.ec == std::errc::result_out_of_range)
            value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

} // namespace vitrine::toolkit

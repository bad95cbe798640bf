#pragma once
// Val: the framework's text-to-number conversion, as the windows use it on list cells.
// Locale-free and allocation-free, because a sort may call it a million times.

#include <QStringView>

namespace vitrine::toolkit {

// Reads the number that starts `text`: leading spaces and tabs are skipped, then an optional
// sign, digits, an optional fraction ("." digits) and an optional exponent ("e" or "E", optional
// sign, digits). Reading stops at the first character that does not fit, so "12abc" gives 12 and
// "1e" gives 1. Text that does not start with a number gives 0. The decimal mark is always ".".
// Numbers too large for a double give an infinity of their sign, too small ones a zero.
double Val(QStringView text);

} // namespace vitrine::toolkit

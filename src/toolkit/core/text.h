#pragma once

#include <QString>

namespace vitrine::toolkit {

// The program's texts separate lines with a carriage return, which Qt's labels and text areas
// do not break on: turn each line end into a newline for display.
QString withLineBreaks(const QString& text);

} // namespace vitrine::toolkit

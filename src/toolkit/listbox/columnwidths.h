// How a list shares its width among its columns, from a ColumnWidths text such as "*,*,3*".
#pragma once

#include <QStringView>
#include <vector>

namespace vitrine::toolkit {

// Splits `available` pixels among `columns` columns. Entries are separated by commas: "N" is N
// pixels, "N%" that share of `available`, "N*" (or "*" for 1*) N shares of what the pixel and
// percentage columns leave. Missing or unreadable entries count as "*". Star columns together
// take exactly what remains, so the columns fill the width without a gap or a stray pixel.
std::vector<int> resolveColumnWidths(QStringView widths, int columns, int available);

} // namespace vitrine::toolkit

// The localized-string look-up behind the program's texts.

#pragma once

#include <QString>

namespace vitrine::toolkit {

// Texts are ID-based. The built-in ones are the program's source-language translation, compiled
// into it by Qt's tools from the //% comments beside the ids, at this resource path.
inline constexpr char builtInTranslation[] = ":/i18n/builtin.qm";

// The installed translation's text for `id` when it has one, otherwise the built-in text
// without its leading mark. Whatever non-empty text a translation holds is returned as it is;
// an empty one counts as missing.
QString localizedString(const char* id);
// The built-in text of `id` as stored, mark included; empty when the program has none.
QString builtInString(const char* id);

} // namespace vitrine::toolkit

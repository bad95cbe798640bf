// The localized-string look-up behind the program's text catalogue.

#pragma once

#include <QString>

namespace vitrine::toolkit {

// The localized-string service: the installed translation's text for `key` when it has one
// (ID-based: the id is the key), otherwise the stored built-in text without its leading mark.
// A non-empty translation is returned as it is; an empty one counts as missing.
QString localizedString(const char* key, const char* storedUtf8);

} // namespace vitrine::toolkit

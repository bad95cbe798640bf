// The catalogue's keys and built-in texts, and their look-up through the translation.

#include "Localization.h"

#include "toolkit/core/localizedstring.h"

#include <array>

namespace vitrine::Localization {
namespace {

struct Entry {
    const char* key;
    const char* stored;
};

constexpr std::array<Entry, keyCount> entries{{
#define VITRINE_LOCALIZATION_ENTRY(name, stored) {"Localization." #name, stored},
    VITRINE_LOCALIZATION_CATALOGUE(VITRINE_LOCALIZATION_ENTRY)
#undef VITRINE_LOCALIZATION_ENTRY
}};

constexpr std::array<Entry, programKeyCount> programEntries{{
#define VITRINE_PROGRAM_TEXT_ENTRY(name, builtIn) {"Vitrine." #name, builtIn},
    VITRINE_PROGRAM_TEXTS(VITRINE_PROGRAM_TEXT_ENTRY)
#undef VITRINE_PROGRAM_TEXT_ENTRY
}};

} // namespace

const char* keyName(Key key) {
    return entries[static_cast<size_t>(key)].key;
}

const char* storedText(Key key) {
    return entries[static_cast<size_t>(key)].stored;
}

QString lookup(Key key) {
    const Entry& entry = entries[static_cast<size_t>(key)];
    return toolkit::localizedString(entry.key, entry.stored);
}

const char* keyName(ProgramKey key) {
    return programEntries[static_cast<size_t>(key)].key;
}

const char* storedText(ProgramKey key) {
    return programEntries[static_cast<size_t>(key)].stored;
}

QString lookup(ProgramKey key) {
    const Entry& entry = programEntries[static_cast<size_t>(key)];
    return toolkit::localizedString(entry.key, entry.stored);
}

} // namespace vitrine::Localization

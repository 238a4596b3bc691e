/*
 * Turns keys into names by array index, and names back into keys through a hash map built from
 * that same array on the first parse.
 */
#include "core/language_key.h"

#include <array>
#include <string>
#include <unordered_map>

namespace {
// "NULL" takes slot 0 by hand, so each listed name sits at the index equal to its member's value.
constexpr std::array<std::string_view, kLanguageKeyCount> kNames = {
    "NULL",
#define LANGUAGE_KEY(name) #name,
#include "core/language_keys.def"
#undef LANGUAGE_KEY
};

char ToUpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Upper-case name to member; every name in the list is upper case already.
const std::unordered_map<std::string_view, LanguageKey>& NameLookup() {
    // The map's views point into string literals, so they stay valid as long as the map does.
    static const auto lookup = [] {
        std::unordered_map<std::string_view, LanguageKey> map;
        map.reserve(kNames.size());
        for (int i = 0; i < kLanguageKeyCount; ++i) map.emplace(kNames[i], static_cast<LanguageKey>(i));
        return map;
    }();
    return lookup;
}
}  // namespace

std::string_view LanguageKeyName(LanguageKey key) {
    const int index = static_cast<int>(key);
    if (index < 0 || index >= kLanguageKeyCount) return {};
    return kNames[index];
}

std::optional<LanguageKey> ParseLanguageKey(std::string_view name) {
    std::string upper(name);
    for (char& c : upper) c = ToUpperAscii(c);
    const auto& lookup = NameLookup();
    const auto it = lookup.find(upper);
    if (it == lookup.end()) return std::nullopt;
    return it->second;
}

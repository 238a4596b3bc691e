#pragma once
// The vocabulary of the text table: one member per text the game shows. Members, their values and their
// names all come from core/language_keys.def, so the three can never disagree.
#include <optional>
#include <string_view>

// Value 0 is the "no text" key, named NULL in language files, logs and messages; NULL is a macro in C++, so
// the member is NULL_KEY. No language file may give it a text.
enum class LanguageKey : int {
    NULL_KEY = 0,
#define LANGUAGE_KEY(name) name,
#include "core/language_keys.def"
#undef LANGUAGE_KEY
};

// Number of members, NULL included; the text table has one slot per member.
inline constexpr int kLanguageKeyCount = 1
#define LANGUAGE_KEY(name) +1
#include "core/language_keys.def"
#undef LANGUAGE_KEY
    ;

// The member's name as written in language files ("NULL" for NULL_KEY); empty for a value that is not a
// member.
[[nodiscard]] std::string_view LanguageKeyName(LanguageKey key);

// The member named `name`, ignoring letter case ("null" gives NULL_KEY); nothing for other names.
[[nodiscard]] std::optional<LanguageKey> ParseLanguageKey(std::string_view name);

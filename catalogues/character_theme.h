#pragma once
// One optional outfit of a character: its price and unlock rule, the colours and texts of its button.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "catalogues/characters.h"
#include "catalogues/color32.h"
#include "core/language_key.h"

struct CharacterTheme {
    int price = 0;
    Characters::UnlockType unlockType = Characters::UnlockType::free;
    Color32 buttonBgColor;
    Color32 buttonIconColor;
    bool isNewInThisUpdate = false;
    LanguageKey unlockDescription = LanguageKey::NULL_KEY;
    LanguageKey title = LanguageKey::NULL_KEY;
    std::string description;
    int uiPriority = 0;

    // A text that is not a JSON object gives a theme with every field at its zero value; a member of the
    // wrong type throws CatalogueLoadError.
    [[nodiscard]] static CharacterTheme Parse(std::string_view json);
    [[nodiscard]] static std::string ToJson(const CharacterTheme& theme);
    // "r,g,b,a" in decimal.
    [[nodiscard]] static std::string Color32ToString(Color32 color);
    // At least four parts: the first four as bytes, a part that is not a byte giving 0; fewer: all zero.
    [[nodiscard]] static Color32 StringToColor32(std::string_view text);
};

#pragma once
// The characters' optional outfits, per character in button order. Theme index 0 is always the default
// outfit; custom theme k (from 1) is element k - 1 of the character's list. Loaded once at start from
// "Text/CharacterThemes".
#include <map>
#include <string_view>
#include <vector>

#include "catalogues/character_theme.h"
#include "catalogues/characters.h"
#include "platform/session_state.h"

class CharacterThemes {
  public:
    static constexpr std::string_view kResource = "Text/CharacterThemes";

    [[nodiscard]] static const std::map<Characters::CharacterType, std::vector<CharacterTheme>>&
    characterCustomThemes() {
        return themes_;
    }
    // The character's list, or nothing when it has no entry.
    [[nodiscard]] static const std::vector<CharacterTheme>* TryGetCustomThemesForChar(
        Characters::CharacterType c);
    // Nothing for index 0 (the default outfit) and for an index beyond the character's list.
    [[nodiscard]] static const CharacterTheme* GetThemeForCharacter(Characters::CharacterType c, int index);

    // False for a missing or empty resource, a document that is not an object, or a member that names no
    // character (the entries before it stay). A record of the wrong type throws CatalogueLoadError.
    static bool LoadFile();
    static bool LoadFromText(std::string_view text);
    static void Reset() { themes_.clear(); }

  private:
    static inline SessionStatic<std::map<Characters::CharacterType, std::vector<CharacterTheme>>> themes_;
};

/*
 * Loads the characters' outfit lists into the session's theme map and looks outfits up in it.
 * LoadFile passes the resource's text to LoadFromText, which refills the map entry by entry. The
 * lookups return pointers into that map, so they must not be kept across a reload or Reset.
 */
#include "catalogues/character_themes.h"

#include <nlohmann/json.hpp>

#include "catalogues/json_fields.h"
#include "platform/resources.h"

namespace {
using Json = nlohmann::ordered_json;
constexpr std::string_view kFile = CharacterThemes::kResource;
}  // namespace

const std::vector<CharacterTheme>* CharacterThemes::TryGetCustomThemesForChar(Characters::CharacterType c) {
    auto it = themes_.find(c);
    return it == themes_.end() ? nullptr : &it->second;
}

const CharacterTheme* CharacterThemes::GetThemeForCharacter(Characters::CharacterType c, int index) {
    // Index 0 has to leave here: it would pass the size check below, and subtracting 1 would then
    // wrap to a huge subscript.
    if (index <= 0) return nullptr;
    const auto* list = TryGetCustomThemesForChar(c);
    if (!list || static_cast<size_t>(index) > list->size()) return nullptr;
    return &(*list)[static_cast<size_t>(index) - 1];
}

bool CharacterThemes::LoadFile() {
    const auto text = Resources::LoadText(kResource);
    if (!text) return false;
    return LoadFromText(*text);
}

bool CharacterThemes::LoadFromText(std::string_view text) {
    if (text.empty()) return false;
    const Json doc = JsonFields::ParseDocument(text, kFile);
    if (doc.is_discarded() || !doc.is_object()) return false;
    // Cleared only once the document is known to be an object, so an empty or unusable text keeps
    // the previous themes.
    themes_.clear();
    for (const auto& [name, value] : doc.items()) {
        const auto type = ParseEnum<Characters::CharacterType>(name);
        if (!type) return false;
        if (themes_.contains(*type)) throw CatalogueLoadError(kFile, "'" + name + "' is listed twice");
        const Json list = JsonFields::ParseNested(value, kFile, "the themes of '" + name + "'");
        std::vector<CharacterTheme> themes;
        // A value that is not an array still gets an entry, with an empty list: the character is
        // then found but has no custom theme.
        if (list.is_array()) {
            for (const Json& element : list) {
                if (!element.is_string())
                    throw CatalogueLoadError(kFile, "a theme of '" + name + "' must be a JSON text");
                // Each element is a JSON document stored as a string, hence the second parse.
                themes.push_back(CharacterTheme::Parse(element.get<std::string>()));
            }
        }
        themes_.emplace(*type, std::move(themes));
    }
    return true;
}

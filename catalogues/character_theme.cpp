/*
 * Converts one outfit record between JSON text and a CharacterTheme. Parse starts from a default
 * theme and fills it member by member, and ToJson writes the same member names, so a rename has to
 * be made in both. Colours travel as comma-separated text.
 */
#include "catalogues/character_theme.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <vector>

#include "catalogues/json_fields.h"

namespace {
using Json = nlohmann::ordered_json;
constexpr std::string_view kFile = "Text/CharacterThemes";

// Trims spaces, then needs the whole rest to be a number from 0 to 255: " 200 " gives 200, while
// "12x", "256" and an empty part give 0.
uint8_t ParseByte(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < 0 || v > 255) return 0;
    return static_cast<uint8_t>(v);
}
}  // namespace

CharacterTheme CharacterTheme::Parse(std::string_view json) {
    CharacterTheme t;
    const Json j = JsonFields::ParseDocument(json, kFile);
    if (j.is_discarded() || !j.is_object()) return t;
    const JsonFields f(j, kFile);
    f.Int("price", t.price);
    f.Enum("unlockType", t.unlockType);
    std::string colour;
    if (j.contains("buttonBgColor")) {
        f.Text("buttonBgColor", colour);
        t.buttonBgColor = StringToColor32(colour);
    }
    // The text variable still holds the background colour here, so without this check a record
    // with no icon colour could take that one over.
    if (j.contains("buttonIconColor")) {
        f.Text("buttonIconColor", colour);
        t.buttonIconColor = StringToColor32(colour);
    }
    f.Bool("isNewInThisUpdate", t.isNewInThisUpdate);
    f.Key("unlockDescription", t.unlockDescription);
    f.Key("title", t.title);
    f.Text("description", t.description);
    f.Int("uiPriority", t.uiPriority);
    return t;
}

std::string CharacterTheme::ToJson(const CharacterTheme& t) {
    Json j = Json::object();
    j["price"] = t.price;
    // Written by name, as Parse reads it; a value outside the enumeration would give an empty
    // text.
    j["unlockType"] = std::string(EnumName(t.unlockType));
    j["buttonBgColor"] = Color32ToString(t.buttonBgColor);
    j["buttonIconColor"] = Color32ToString(t.buttonIconColor);
    j["isNewInThisUpdate"] = t.isNewInThisUpdate;
    j["unlockDescription"] = std::string(LanguageKeyName(t.unlockDescription));
    j["title"] = std::string(LanguageKeyName(t.title));
    j["description"] = t.description;
    j["uiPriority"] = t.uiPriority;
    return j.dump();
}

// std::to_string takes each byte as an integer, so 65 is written as "65" and not as a letter.
std::string CharacterTheme::Color32ToString(Color32 c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a);
}

// A bad part costs its own channel alone: "10,20,300,40" gives 10, 20, 0, 40. "10,20,30" has too
// few parts and gives all zeros.
Color32 CharacterTheme::StringToColor32(std::string_view text) {
    const std::vector<std::string_view> parts = ColourTextParts(text);
    if (parts.size() < 4) return {};
    return {ParseByte(parts[0]), ParseByte(parts[1]), ParseByte(parts[2]), ParseByte(parts[3])};
}

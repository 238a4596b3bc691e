/*
 * Turns the JSON text of one helmet theme into a HelmetTheme and back. Parse checks the document,
 * then reads the members through JsonFields, with the two colours going through ReadColor and
 * StringToColor. ToJson writes the same members under the same names, enumerations as their names
 * and colours through ColorToString.
 */
#include "catalogues/helmet_theme.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <vector>

#include "catalogues/json_fields.h"

namespace {
using Json = nlohmann::ordered_json;
constexpr std::string_view kFile = "Text/HelmetThemes";

// Trims spaces at both ends, then requires the number to fill the rest: " 255 " gives 255, while
// "12a", "256", "-1" and an empty part throw. `text` is the whole colour and serves the error
// message.
uint8_t ParseByte(std::string_view part, std::string_view text) {
    std::string_view s = part;
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v < 0 || v > 255)
        throw CatalogueLoadError(kFile,
                                 "the colour '" + std::string(text) + "' has a part that is not 0 to 255");
    return static_cast<uint8_t>(v);
}

void ReadColor(const Json& j, const JsonFields& f, const char* member, Color32& out) {
    // An absent colour must stop here: Text would leave `text` empty, and converting that would
    // replace the default in `out`.
    if (!j.contains(member)) return;
    std::string text;
    f.Text(member, text);
    out = HelmetTheme::StringToColor(text);
}
}  // namespace

HelmetTheme HelmetTheme::Parse(std::string_view json) {
    HelmetTheme t;
    const Json j = JsonFields::ParseDocument(json, kFile);
    if (j.is_discarded()) throw CatalogueLoadError(kFile, "a theme is not valid JSON");
    if (!j.is_object()) throw CatalogueLoadError(kFile, "a theme must be a JSON object");
    // `f` keeps a reference to `j`, so `j` has to outlive it.
    const JsonFields f(j, kFile);
    f.Int("price", t.price);
    f.EnumOrLog("unlockType", t.unlockType, " is not a elemet of Helmets.UnlockType");
    ReadColor(j, f, "buttonBgColor", t.buttonBgColor);
    ReadColor(j, f, "buttonIconColor", t.buttonIconColor);
    f.KeyOrLog("powerName", t.powerName, " is not a elemet of LanguageKey");
    f.EnumOrLog("uiOrder", t.uiOrder, " is not a elemet of UIOrder");
    f.EnumOrLog("power", t.power, " is not a elemet of Helmet.HelmAbility");
    f.EnumOrLog("identifier", t.identifier, " is not a elemet of ThemeIdentifier");
    f.Text("iconName", t.iconName);
    return t;
}

std::string HelmetTheme::ToJson(const HelmetTheme& t) {
    Json j = Json::object();
    j["price"] = t.price;
    j["unlockType"] = std::string(EnumName(t.unlockType));
    j["buttonBgColor"] = ColorToString(t.buttonBgColor);
    j["buttonIconColor"] = ColorToString(t.buttonIconColor);
    j["powerName"] = std::string(LanguageKeyName(t.powerName));
    j["uiOrder"] = std::string(EnumName(t.uiOrder));
    j["power"] = std::string(EnumName(t.power));
    j["identifier"] = std::string(EnumName(t.identifier));
    j["iconName"] = t.iconName;
    return j.dump();
}

// Alpha comes first and red last: a=255, r=1, g=2, b=3 gives "255,3,2,1". StringToColor reads the
// parts in the same order, so the two must change together.
std::string HelmetTheme::ColorToString(Color32 c) {
    return std::to_string(c.a) + "," + std::to_string(c.b) + "," + std::to_string(c.g) + "," +
           std::to_string(c.r);
}

Color32 HelmetTheme::StringToColor(std::string_view text) {
    const std::vector<std::string_view> parts = ColourTextParts(text);
    // The count is tested before any part is read, so a text with three parts gives the default
    // colour even if one of them is not a number.
    if (parts.size() != 4) return {};
    Color32 c;
    c.a = ParseByte(parts[0], text);
    c.b = ParseByte(parts[1], text);
    c.g = ParseByte(parts[2], text);
    c.r = ParseByte(parts[3], text);
    return c;
}

/*
 * Loads the theme catalogue into one static map and answers lookups from it. The file nests JSON
 * in JSON: an object maps each helmet name to a text holding an array, whose elements are texts
 * that HelmetTheme::Parse reads. Some faults are logged and return false, others throw
 * CatalogueLoadError. Until a load succeeds in adding a helmet, the lookups find no themes.
 */
#include "catalogues/helmet_themes.h"

#include <nlohmann/json.hpp>
#include <source_location>

#include "catalogues/json_fields.h"
#include "core/strings.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace {
using Json = nlohmann::ordered_json;
constexpr std::string_view kFile = HelmetThemes::kResource;

// The default argument is evaluated where Refuse is called, so the log shows the failing check and
// not this function. It returns false so that a loader can log and leave in one statement.
bool Refuse(std::string_view why, std::source_location where = std::source_location::current()) {
    Log::Error(std::string(kFile) + ": " + std::string(why), where);
    return false;
}
}  // namespace

// The pointer leads into the map, so it must not be kept across a new load or Reset, which clear
// the map.
const std::vector<HelmetTheme>* HelmetThemes::Find(Helmets::HelmType helmType) {
    auto it = helmetThemes_.find(helmType);
    return it == helmetThemes_.end() ? nullptr : &it->second;
}

HelmetThemes::ThemeIdentifier HelmetThemes::GetThemeIdentifier(Helmets::HelmType helmType, int tIndex) {
    if (tIndex < 0) {
        Log::Warning("Theme index is smaller than 0");
        return ThemeIdentifier::valorTheme01;
    }
    if (const auto* themes = Find(helmType))
        for (const HelmetTheme& t : *themes)
            if (static_cast<int>(t.uiOrder) == tIndex) return t.identifier;
    return ThemeIdentifier::none;
}

std::string HelmetThemes::GetHelmPowerName(Helmets::HelmType helm, Helmet_HelmAbility power) {
    const auto* themes = Find(helm);
    if (!themes) {
        Log::Error("No helm themes exist for helm type: " + std::string(EnumName(helm)) +
                   ". Returning empty string.");
        return {};
    }
    for (const HelmetTheme& t : *themes)
        if (t.power == power) return Strings::Get(t.powerName);
    Log::Error("No helm theme of type " + std::string(EnumName(helm)) +
               " not found. Returning empty string.");
    return {};
}

bool HelmetThemes::Load() {
    const auto text = Resources::LoadText(kResource);
    if (!text) {
        // LoadFromText, which clears the map itself, is not reached on this path, so the old
        // themes are dropped here.
        helmetThemes_.clear();
        return false;
    }
    return LoadFromText(*text);
}

bool HelmetThemes::LoadFromText(std::string_view text) {
    helmetThemes_.clear();
    if (text.empty()) return Refuse("the file is empty");
    // A helmet listed twice throws here, as the reader refuses a member named twice.
    const Json doc = JsonFields::ParseDocument(text, kFile);
    if (doc.is_discarded()) return Refuse("the file is not valid JSON");
    if (!doc.is_object() || doc.empty()) return Refuse("the file must be a JSON object naming the helmets");
    for (const auto& [name, value] : doc.items()) {
        const auto type = ParseEnum<Helmets::HelmType>(name);
        if (!type) {
            Log::Error(name + " is not a elemet of Helmets.HelmType!");
            return false;
        }
        const Json list = JsonFields::ParseNested(value, kFile, "the themes of '" + name + "'");
        if (!list.is_array())
            throw CatalogueLoadError(kFile, "the themes of '" + name + "' must be a JSON array");
        // The list is built apart and stored when complete, so a theme that throws leaves no
        // half-filled entry for its helmet. An empty array still makes an entry, and Find then
        // returns an empty list, not null.
        std::vector<HelmetTheme> themes;
        for (const Json& element : list) {
            if (!element.is_string())
                throw CatalogueLoadError(kFile, "a theme of '" + name + "' must be a JSON text");
            themes.push_back(HelmetTheme::Parse(element.get<std::string>()));
        }
        helmetThemes_.emplace(*type, std::move(themes));
    }
    return true;
}

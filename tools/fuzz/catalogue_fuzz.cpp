// Fuzzes the character, theme, helmet, upgrade, mission and prize loaders: a text loads, is refused, or
// throws CatalogueLoadError.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "catalogues/catalogue_load_error.h"
#include "catalogues/character_themes.h"
#include "catalogues/characters.h"
#include "catalogues/chest_tables.h"
#include "catalogues/helmet_themes.h"
#include "catalogues/helmets.h"
#include "catalogues/tasks_data.h"
#include "catalogues/upgrades.h"
#include "platform/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Log::SetSink([](LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        (void)Characters::LoadFromText(text);
    } catch (const CatalogueLoadError&) {
    }
    try {
        (void)CharacterThemes::LoadFromText(text);
    } catch (const CatalogueLoadError&) {
    }
    try {
        // The first line as the helmet file and the rest as its order reaches both halves of the loader.
        const size_t cut = text.find('\n');
        (void)Helmets::LoadFromText(
            text.substr(0, cut), cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1));
    } catch (const CatalogueLoadError&) {
    }
    try {
        (void)HelmetThemes::LoadFromText(text);
    } catch (const CatalogueLoadError&) {
    }
    try {
        (void)Upgrades::LoadFromText(text);
    } catch (const CatalogueLoadError&) {
    }
    try {
        (void)TasksData::ParseSets(text);
    } catch (const CatalogueLoadError&) {
    }
    try {
        (void)TasksData::ParseTemplates(text);
    } catch (const CatalogueLoadError&) {
    }
    try {
        (void)ChestTables::LoadPrizeTablesFromText(text);
    } catch (const CatalogueLoadError&) {
    }
    try {
        (void)ChestTables::LoadCharacterSymbolWeightFromText(text);
    } catch (const CatalogueLoadError&) {
    }
    return 0;
}

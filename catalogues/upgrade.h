#pragma once
// One power-up or consumable kind as the shop and the spawner see it: texts, tiers, the power-up's
// duration per tier, flight speeds, spawn weight and spacing, prices per tier and their growth with the
// player's mission progress.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/language_key.h"

struct Upgrade {
    LanguageKey name = LanguageKey::NULL_KEY;
    LanguageKey nameTwoLines = LanguageKey::NULL_KEY;
    LanguageKey description = LanguageKey::NULL_KEY;
    LanguageKey mysteryBoxDescription = LanguageKey::NULL_KEY;
    int numberOfTiers = 0;
    std::optional<std::vector<float>> durations;  // seconds at tier 0, 1, 2 ...
    float speed = 0.0f;
    float landSpeed = 0.0f;
    int spawnProbability = 0;
    int minimumMeters = 0;
    int coinmagnetRange = 0;
    std::optional<std::vector<int>> pricesRaw;  // coins per tier
    int levelPriceMultiplyer = 0;
    std::string iconName;
    int weight = 0;

    // A text that is not a JSON object gives a record with every field 0 or absent; a member of the wrong
    // type or a piece of "durations", "speed", "landSpeed" or "pricesRaw" that does not parse throws
    // CatalogueLoadError.
    [[nodiscard]] static Upgrade Parse(std::string_view json);
    [[nodiscard]] static std::string ToJson(const Upgrade& upgrade);

    // Coins for `tier`: the base price plus levelPriceMultiplyer for each completed story task set
    // (currentTaskSet clamped to 0 .. taskSetStoryCount). -1 with a warning when the record has no prices
    // or the tier is not one of them.
    [[nodiscard]] int getPrice(int tier, int currentTaskSet, int taskSetStoryCount) const;
    // nameTwoLines when its text is not empty, else name.
    [[nodiscard]] LanguageKey GetName() const;
};

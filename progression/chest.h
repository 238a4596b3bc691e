#pragma once
// Opening a mystery box: the prize is fixed when the box is queued. The first boxes of each kind pay fixed
// prizes; later ones draw a row of the box's prize table (catalogues/chest_tables.h) with the game's seeded
// random source, so that a seeded session pays the same prizes.
#include <optional>
#include <vector>

#include "catalogues/chest_tables.h"
#include "profile/celebration_reward.h"

class Chest {
  public:
    // The box's prize (origin not yet set); nothing when the table cannot pay (logged).
    [[nodiscard]] static std::optional<CelebrationReward> Roll(ChestType type);
    // The fixed prize of an early box (counted in the profile), or nothing.
    [[nodiscard]] static std::optional<CelebrationReward> RewardOfFirstOpen(ChestType type);
    // A weighted row; symbol rows are left out when no character's symbols are useful. Nothing when the
    // table has no row to pay.
    [[nodiscard]] static const PrizeEntry* RollFromPrizeEntry(ChestType type, bool symbolsUseful = true);
    // The characters whose symbols still count toward an unlock, in the weight table's order.
    [[nodiscard]] static std::vector<Characters::CharacterType> GetAccessibleCharacterSymbols();
    [[nodiscard]] static Characters::CharacterType GetRandomCharacterSymbolType(
        const std::vector<Characters::CharacterType>& valid);
};

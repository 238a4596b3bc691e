#include "progression/chest.h"

// The draw arrives with the prize tables; until then a box pays nothing and is not queued.
std::optional<CelebrationReward> Chest::Roll(ChestType) {
    return std::nullopt;
}
std::optional<CelebrationReward> Chest::RewardOfFirstOpen(ChestType) {
    return std::nullopt;
}
const PrizeEntry* Chest::RollFromPrizeEntry(ChestType, bool) {
    return nullptr;
}
std::vector<Characters::CharacterType> Chest::GetAccessibleCharacterSymbols() {
    return {};
}
Characters::CharacterType Chest::GetRandomCharacterSymbolType(const std::vector<Characters::CharacterType>&) {
    return Characters::CharacterType::vela;
}

#include "progression/chest.h"

#include <array>
#include <cmath>
#include <string>

#include "platform/log.h"
#include "platform/random.h"
#include "platform/session_state.h"
#include "profile/player_info.h"
#include "progression/tasks_manager.h"

namespace {
using CharacterType = Characters::CharacterType;

// A box may be drawn in a running frame (a pickup): nothing below allocates unless something is wrong.

const std::vector<std::pair<CharacterType, int>>& Weights() {
    return ChestTables::characterSymbolWeight;
}

// A weight of a hostile table (negative, not a number) counts as no chance at all.
float UsableWeight(float w) {
    return std::isfinite(w) && w > 0.0f ? w : 0.0f;
}

bool Considered(const PrizeEntry& row, bool symbolsUseful) {
    return symbolsUseful || row.itemType != CelebrationRewardType::symbol;
}

// A character's symbols are worth paying while they still count toward its unlock; a character the
// catalogue does not know (a stale weight entry) is never paid.
bool Useful(const PlayerInfo& profile, CharacterType c) {
    return Characters::Find(c) != nullptr && profile.IsSymbolUseful(c);
}

// Each box kind's unpayable table is reported once a session, not at every box.
void ReportUnpayable(ChestType type, bool tablesAbsent) {
    static SessionStatic<std::array<bool, static_cast<size_t>(ChestType::Count)>> reportedSlot{};
    std::array<bool, static_cast<size_t>(ChestType::Count)>& reported = reportedSlot;
    const auto index = static_cast<size_t>(type);
    if (index >= reported.size() || reported[index]) return;
    reported[index] = true;
    if (tablesAbsent) {
        // The loader has already said why the tables are missing.
        Log::Warning("Chest: no prize tables are loaded; boxes past the first ones pay nothing");
        return;
    }
    Log::Error("Chest: the prize table of box type " + std::to_string(index) +
               " has no row that can be paid; the box pays nothing");
}

int DrawAmount(const PrizeEntry& row) {
    return Random::Range(row.min, row.max);
}

// The weighted character draw over the useful characters, without building their list.
CharacterType DrawUsefulCharacter(const PlayerInfo& profile) {
    const auto& weights = Weights();
    long long total = 0;
    for (const auto& [c, w] : weights)
        if (w > 0 && Useful(profile, c)) total += w;
    if (total <= 0) return CharacterType::vela;
    const int r = Random::Range(0, static_cast<int>(std::min<long long>(total, 2147483647)));
    long long sum = 0;
    for (const auto& [c, w] : weights) {
        if (w <= 0 || !Useful(profile, c)) continue;
        sum += w;
        if (sum > r) return c;
    }
    return CharacterType::vela;
}

// Whether a symbol prize has a character to go to: one still useful and with a chance to be drawn.
bool AnyUsefulSymbol(const PlayerInfo& profile) {
    for (const auto& [c, w] : Weights())
        if (w > 0 && Useful(profile, c)) return true;
    return false;
}

CelebrationReward Prize(CelebrationRewardType type, int amount) {
    CelebrationReward reward;
    reward.rewardType = type;
    reward.amount = amount;
    return reward;
}
}  // namespace

std::optional<CelebrationReward> Chest::Roll(ChestType type) {
    if (std::optional<CelebrationReward> first = RewardOfFirstOpen(type)) return first;
    PlayerInfo& profile = PlayerInfo::Instance();
    const bool symbolsUseful = AnyUsefulSymbol(profile);
    // Symbol rows are left out of the draw when no symbol would count: a redraw until another row comes
    // up could go on for ever on a table with nothing else to pay.
    const PrizeEntry* row = RollFromPrizeEntry(type, symbolsUseful);
    if (!row) {
        ReportUnpayable(type, !static_cast<const std::optional<std::vector<std::vector<PrizeEntry>>>&>(
                                   ChestTables::prizeTables)
                                   .has_value());
        return std::nullopt;
    }
    CelebrationReward reward;
    switch (row->itemType) {
        case CelebrationRewardType::coins:
            reward = Prize(CelebrationRewardType::coins, DrawAmount(*row));
            if (reward.amount >= 5000)
                TasksManager::Instance().PlayerDidThis(TaskTarget::ChestGrandPrize, 1, -1);
            break;
        case CelebrationRewardType::powerup:
            reward = Prize(CelebrationRewardType::powerup, DrawAmount(*row));
            reward.powerupType = row->propType;
            break;
        case CelebrationRewardType::symbol:
            reward = Prize(CelebrationRewardType::symbol, DrawAmount(*row));
            reward.characterType = DrawUsefulCharacter(profile);
            break;
        case CelebrationRewardType::keys:
            reward = Prize(CelebrationRewardType::keys, DrawAmount(*row));
            break;
        default:
            return std::nullopt;  // a row of a kind a box does not pay
    }
    return reward;
}

std::optional<CelebrationReward> Chest::RewardOfFirstOpen(ChestType type) {
    PlayerInfo& profile = PlayerInfo::Instance();
    switch (type) {
        case ChestType::Normal: {
            const int opened = profile.amountOfChestesOpened() + 1;
            profile.SetAmountOfChestesOpened(opened);
            if (opened == 1) return Prize(CelebrationRewardType::coins, 1000);
            if (opened == 2) {
                // Symbols of ravi count toward gumbo.
                CelebrationReward symbol = Prize(CelebrationRewardType::symbol, 1);
                symbol.characterType = CharacterType::ravi;
                return symbol;
            }
            if (opened == 3) {
                CelebrationReward boosters = Prize(CelebrationRewardType::powerup, 2);
                boosters.powerupType = PropType::scorebooster;
                return boosters;
            }
            if (!profile.hasReceivedFirstMBKey()) {
                profile.SetHasReceivedFirstMBKey(true);
                return Prize(CelebrationRewardType::keys, 1);
            }
            return std::nullopt;
        }
        case ChestType::Super:
            if (!profile.hasReceivedFirstSMBKey()) {
                // The first super box's keys do not count as an opened box.
                profile.SetHasReceivedFirstSMBKey(true);
                return Prize(CelebrationRewardType::keys, 2);
            }
            profile.SetAmountOfSuperChestesOpened(profile.amountOfSuperChestesOpened() + 1);
            return std::nullopt;
        case ChestType::Mini: {
            const int opened = profile.amountOfMiniChestesOpened() + 1;
            profile.SetAmountOfMiniChestesOpened(opened);
            if (opened == 1) {
                CelebrationReward booster = Prize(CelebrationRewardType::powerup, 1);
                booster.powerupType = PropType::scorebooster;
                return booster;
            }
            if (opened == 2) return Prize(CelebrationRewardType::keys, 1);
            return std::nullopt;
        }
        case ChestType::Count:
            break;
    }
    return std::nullopt;
}

const PrizeEntry* Chest::RollFromPrizeEntry(ChestType type, bool symbolsUseful) {
    const std::vector<PrizeEntry>* table = ChestTables::Table(type);
    if (!table) return nullptr;
    float total = 0.0f;
    const PrizeEntry* lastPositive = nullptr;
    for (const PrizeEntry& row : *table) {
        if (!Considered(row, symbolsUseful)) continue;
        total += UsableWeight(row.weight);
        if (UsableWeight(row.weight) > 0.0f) lastPositive = &row;
    }
    // Without a row of positive weight nothing can be paid (weight 0 means never).
    if (!lastPositive || !(total > 0.0f)) return nullptr;
    const float threshold = total * Random::Range(0.0f, 1.0f);
    float sum = 0.0f;
    for (const PrizeEntry& row : *table) {
        if (!Considered(row, symbolsUseful)) continue;
        sum += UsableWeight(row.weight);
        if (sum >= threshold) return &row;
    }
    return lastPositive;  // rounding of the running sum
}

std::vector<Characters::CharacterType> Chest::GetAccessibleCharacterSymbols() {
    const PlayerInfo& profile = PlayerInfo::Instance();
    std::vector<CharacterType> useful;
    for (const auto& [c, w] : Weights())
        if (Useful(profile, c)) useful.push_back(c);
    return useful;
}

Characters::CharacterType Chest::GetRandomCharacterSymbolType(
    const std::vector<Characters::CharacterType>& valid) {
    long long total = 0;
    for (CharacterType c : valid) total += std::max(ChestTables::SymbolWeight(c), 0);
    if (valid.empty() || total <= 0) return CharacterType::vela;
    // The game's seeded source: a seeded session pays the same symbols.
    const int r = Random::Range(0, static_cast<int>(std::min<long long>(total, 2147483647)));
    long long sum = 0;
    for (CharacterType c : valid) {
        sum += std::max(ChestTables::SymbolWeight(c), 0);
        if (sum > r) return c;
    }
    return CharacterType::vela;
}

#pragma once
// What each reward video pays, in one table: the screens ask for a video by its id and the one who pays
// finds here what the finished video is worth.
#include "progression/free_reward_manager.h"

enum class RewardId : int { Coins = 0, Keys = 1, Revive = 2, DoubleCoins = 3 };

struct RewardGrant {
    enum class PaidBy {
        Gift,      // the run controller opens the free-reward popup with `gift` after `delaySeconds`
        Revive,    // the run controller revives the save-me offer the video was asked for
        GameOver,  // the game-over screen doubles the run's coins
    };
    RewardId id;
    const char* name;
    PaidBy paidBy;
    float delaySeconds;
    FreeRewardType gift;
};

inline constexpr RewardGrant kRewardGrants[] = {
    {RewardId::Coins, "coins", RewardGrant::PaidBy::Gift, 0.8f, FreeRewardType::viewcoins},
    {RewardId::Keys, "keys", RewardGrant::PaidBy::Gift, 0.8f, FreeRewardType::viewkeys},
    {RewardId::Revive, "revive", RewardGrant::PaidBy::Revive, 0.2f, FreeRewardType::notset},
    {RewardId::DoubleCoins, "double coins", RewardGrant::PaidBy::GameOver, 0.0f, FreeRewardType::notset},
};

// The row of the id, or null for an id no request uses.
[[nodiscard]] constexpr const RewardGrant* FindRewardGrant(int id) {
    for (const RewardGrant& grant : kRewardGrants)
        if (static_cast<int>(grant.id) == id) return &grant;
    return nullptr;
}
[[nodiscard]] constexpr int ToInt(RewardId id) {
    return static_cast<int>(id);
}

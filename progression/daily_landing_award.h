#pragma once
// One row of the daily landing award table: what opening the game on the n-th consecutive day gives.
#include "catalogues/chest_tables.h"

class DailyLandingAward {
  public:
    enum class DailyLandingRewardType { Coins = 0, Chest = 1, Keys = 2 };

    DailyLandingAward() = default;
    DailyLandingAward(const DailyLandingAward&) = default;
    DailyLandingAward& operator=(const DailyLandingAward&) = default;

    DailyLandingRewardType type = DailyLandingRewardType::Coins;
    int Amount = 1;
    ChestType chestType = ChestType::Normal;
};

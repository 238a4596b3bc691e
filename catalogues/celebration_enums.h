#pragma once
// Where a celebrated reward comes from and what it pays: shared by the reward queue in the profile, the
// mystery boxes' prize tables and the celebration. Stored by value and by name: never reorder.
#include "catalogues/enum_names.h"

enum class CelebrationRewardOrigin {
    Notset,
    Chest,
    SuperChest,
    CharacterUnlock,
    HelmetUnlock,
    NewHighScore,
    Award,
    TopRun,
    ChestMini,
    Count  // not a member: the number of members
};
enum class CelebrationRewardType {
    _notset,
    coins,
    powerup,
    symbol,
    trophy,
    medal,
    keys,
    specialHelm,
    character,
    highscore,
    topRun,
    Count  // not a member: the number of members
};

template <>
struct EnumNames<CelebrationRewardOrigin> {
    static constexpr EnumNameTable<CelebrationRewardOrigin> names = {
        "Notset",       "Chest", "SuperChest", "CharacterUnlock", "HelmetUnlock",
        "NewHighScore", "Award", "TopRun",     "ChestMini"};
};
static_assert(enum_names::TableIsComplete<CelebrationRewardOrigin>());
template <>
struct EnumNames<CelebrationRewardType> {
    static constexpr EnumNameTable<CelebrationRewardType> names = {
        "_notset", "coins",       "powerup",   "symbol",    "trophy", "medal",
        "keys",    "specialHelm", "character", "highscore", "topRun"};
};
static_assert(enum_names::TableIsComplete<CelebrationRewardType>());

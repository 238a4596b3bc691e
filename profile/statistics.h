#pragma once
// Lifetime statistics of the player: one counter per Stat, with a change handler per statistic. Stored in
// the profile as "Name=value" pieces joined by ";" (zeros left out).
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "catalogues/enum_names.h"
#include "platform/event.h"

enum class Stat {
    NotSet,
    Diamond,
    Goldbar,
    GoldChainClock,
    GoldChainDollar,
    GoldSkull,
    Headphones,
    LpBlack,
    TapeBlack,
    CoinsFriends,
    AllCoinsJetpack,
    OwnCharacters,
    TaskSetCompleted,
    TaskCompleted,
    TopRunRank1,
    TopRunRank2,
    TopRunRank3,
    TopRunRank4,
    TopRunRank5,
    TopRunRank6,
    TopRunRank7,
    TopRunRank8,
    TopRunRank9,
    TopRunRank10,
    TopRunRank5orBetter,
    PickupPowerup,
    PokeFriend,
    KeysCollected,
    TopRunRank0,
    ChestesOpened,
    TopRunFriendsBeaten,
    WordyWeekendChallengesCompleted,
    Count  // not a member: the number of members
};

template <>
struct EnumNames<Stat> {
    static constexpr EnumNameTable<Stat> names = {"NotSet",
                                                  "Diamond",
                                                  "Goldbar",
                                                  "GoldChainClock",
                                                  "GoldChainDollar",
                                                  "GoldSkull",
                                                  "Headphones",
                                                  "LpBlack",
                                                  "TapeBlack",
                                                  "CoinsFriends",
                                                  "AllCoinsJetpack",
                                                  "OwnCharacters",
                                                  "TaskSetCompleted",
                                                  "TaskCompleted",
                                                  "TopRunRank1",
                                                  "TopRunRank2",
                                                  "TopRunRank3",
                                                  "TopRunRank4",
                                                  "TopRunRank5",
                                                  "TopRunRank6",
                                                  "TopRunRank7",
                                                  "TopRunRank8",
                                                  "TopRunRank9",
                                                  "TopRunRank10",
                                                  "TopRunRank5orBetter",
                                                  "PickupPowerup",
                                                  "PokeFriend",
                                                  "KeysCollected",
                                                  "TopRunRank0",
                                                  "ChestesOpened",
                                                  "TopRunFriendsBeaten",
                                                  "WordyWeekendChallengesCompleted"};
};
static_assert(enum_names::TableIsComplete<Stat>());

class Statistics {
  public:
    using Handler = std::function<void(Stat, int)>;

    [[nodiscard]] int Get(Stat stat) const { return values_[Index(stat)]; }
    // Stores a different value, marks the statistics dirty and calls the statistic's handlers.
    void Set(Stat stat, int value);
    // Adds one, saturating at the largest 32-bit value.
    void Increment(Stat stat);
    Event<Stat, int>::Token AddStatChangedHandler(Stat stat, Handler handler);
    void RemoveStatChangedHandler(Stat stat, Event<Stat, int>::Token token);
    [[nodiscard]] bool AnyListenerForStat(Stat stat) const { return !handlers_[Index(stat)].Empty(); }
    // Set by any change and never cleared: once set, every SaveIfDirty of the profile writes.
    [[nodiscard]] bool dirty() const { return dirty_; }

    [[nodiscard]] std::string ToString() const;
    // Strict: a piece without "=", a name that is not a Stat (any letter case) or a value that is not a
    // 32-bit integer throws PayloadError. Values are taken without marking dirty.
    [[nodiscard]] static Statistics Parse(std::string_view text);

  private:
    static size_t Index(Stat s) { return static_cast<size_t>(s); }
    std::array<int, EnumCount<Stat>()> values_{};
    std::array<Event<Stat, int>, EnumCount<Stat>()> handlers_;
    bool dirty_ = false;
};

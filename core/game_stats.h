#pragma once
// The record of the current run: its score, coins, distances and the counts of everything the player
// did, plus the active power-ups with their timers. Every counter a mission can be about is reported to
// the mission system at the moment it changes. One per application; Reset prepares it for a new run.
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <vector>

#include "catalogues/prop_type.h"
#include "platform/event.h"
#include "platform/session_state.h"

struct ActiveProp {
    PropType type = PropType::_notset;
    float timeLeft = 0.0f;
    float timeActivated = 0.0f;
};

// The running power-ups in registration order. The timers themselves live in one slot per power-up
// type that never moves, so whoever holds a timer (an attachment, the jetpack) keeps reading its own
// whatever else starts or ends; the list only orders them. Reads like a list of ActiveProp.
class ActivePowerupList {
  public:
    class iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = ActiveProp;
        using difference_type = std::ptrdiff_t;
        using pointer = ActiveProp*;
        using reference = ActiveProp&;
        iterator() = default;
        explicit iterator(ActiveProp* const* at) : at_(at) {}
        ActiveProp& operator*() const { return **at_; }
        ActiveProp* operator->() const { return *at_; }
        iterator& operator++() {
            ++at_;
            return *this;
        }
        iterator operator++(int) {
            iterator old = *this;
            ++at_;
            return old;
        }
        bool operator==(const iterator&) const = default;

      private:
        ActiveProp* const* at_ = nullptr;
    };

    [[nodiscard]] ActiveProp& operator[](size_t i) const { return *entries_[i]; }
    [[nodiscard]] size_t size() const { return entries_.size(); }
    [[nodiscard]] bool empty() const { return entries_.empty(); }
    [[nodiscard]] ActiveProp& back() const { return *entries_.back(); }
    [[nodiscard]] iterator begin() const { return iterator(entries_.data()); }
    [[nodiscard]] iterator end() const { return iterator(entries_.data() + entries_.size()); }

  private:
    friend class GameStats;
    std::vector<ActiveProp*> entries_;
};

// An int kept in memory only in a masked form; reads and writes see the plain value.
class MaskedInt {
  public:
    MaskedInt() { Set(0); }
    [[nodiscard]] int Get() const { return static_cast<int>(stored_ ^ mask_); }
    void Set(int v) {
        mask_ = mask_ * 1103515245u + 12345u;
        stored_ = static_cast<uint32_t>(v) ^ mask_;
    }

  private:
    uint32_t mask_ = 0x5A17C0DEu;
    uint32_t stored_ = 0;
};

// What the statistics read of the profile, bound by the profile when it starts (the statistics
// stay usable without one: tests, tools).
struct GameStatsProfileHooks {
    float (*powerupDuration)(PropType) = nullptr;  // the duration of the player's upgrade tier
    int (*rawMultiplier)() = nullptr;
    void (*pickedUpPowerup)() = nullptr;  // the profile statistic of power-ups picked up
};

class GameStats {
  public:
    static GameStats& Instance();
    static void ResetInstance();

    void Reset();
    void CalculateScore();
    void AddScoreForPickup(PropType type);
    [[nodiscard]] static int CoinToScoreConversion(int coins);
    // The timer of the new activation. The reference stays valid and keeps reading this type's timer for
    // the statistics' life; only the next registration of the same type starts it afresh.
    ActiveProp& RegisterPowerup(PropType type);
    void UpdatePowerupTimes(float deltaTime);
    void ClearPowerups();
    void RemoveHoverHelmPowerup();
    [[nodiscard]] const ActivePowerupList& GetActivePowerups() const { return activePowerups_; }
    void ReportOneOfEachPowerupIfApplicable(PropType type);

    // ---- score and coins (masked in memory) ----
    [[nodiscard]] int score() const { return score_.Get(); }
    [[nodiscard]] int coins() const { return coins_.Get(); }
    void SetCoins(int value);
    static inline SessionStatic<GameStatsProfileHooks> profile;
    static inline SessionStatic<float> helmCoolDown = 5.0f;
    static inline SessionStatic<float> helmetWaitForParticlesDelay = 0.5f;

    // ---- counters: setters report to the missions on non-zero values ----
#define SIDETRACK_COUNTER(name)      \
    [[nodiscard]] int name() const { \
        return name##_;              \
    }                                \
    void Set_##name(int value)
    SIDETRACK_COUNTER(coinsInAir);
    SIDETRACK_COUNTER(coinsWithFlypack);
    SIDETRACK_COUNTER(coinsWithSpringJump);
    SIDETRACK_COUNTER(coinsCollectedOnLeftTrack);
    SIDETRACK_COUNTER(coinsCollectedOnCenterTrack);
    SIDETRACK_COUNTER(coinsCollectedOnRightTrack);
    SIDETRACK_COUNTER(coinsCoinMagnet);
    SIDETRACK_COUNTER(jumps);
    SIDETRACK_COUNTER(rolls);
    SIDETRACK_COUNTER(rollsLeftTrack);
    SIDETRACK_COUNTER(rollsCenterTrack);
    SIDETRACK_COUNTER(rollsRightTrack);
    SIDETRACK_COUNTER(jumpsOverTrains);
    SIDETRACK_COUNTER(dodgeBarrier);
    SIDETRACK_COUNTER(jumpBarrier);
    SIDETRACK_COUNTER(jumpHighBarrier);
    SIDETRACK_COUNTER(trainHit);
    SIDETRACK_COUNTER(barrierHit);
    SIDETRACK_COUNTER(movingTrainHit);
    SIDETRACK_COUNTER(fallIntoWater);
    SIDETRACK_COUNTER(flypackPickups);
    SIDETRACK_COUNTER(superShoesPickups);
    SIDETRACK_COUNTER(coinMagnetsPickups);
    SIDETRACK_COUNTER(doubleMultiplierPickups);
    SIDETRACK_COUNTER(powerJumperPickups);
    SIDETRACK_COUNTER(pickedUpPowerups);
    SIDETRACK_COUNTER(letterPickups);
    SIDETRACK_COUNTER(chestPickups);
    SIDETRACK_COUNTER(superChestPickups);
    SIDETRACK_COUNTER(saveMeSymbolPickup);
#undef SIDETRACK_COUNTER

    float duration = 0.0f;
    float meters = 0.0f;
    float metersRunLeftTrack = 0.0f, metersRunCenterTrack = 0.0f, metersRunRightTrack = 0.0f;
    float metersFly = 0.0f, metersRunGround = 0.0f, metersRunTrain = 0.0f, metersRunStation = 0.0f;
    int trackChanges = 0;
    int grindedTrains = 0;
    bool pausePowerups = false;  // PAUSEPOWERUPS: while set the power-up timers stand still
    [[nodiscard]] bool scoreBoosterActivated() const {
        return scoreBoosterActivated_;
    }
    void SetScoreBoosterActivated(bool v);
    [[nodiscard]] bool characterDayEventActivated() const {
        return characterDayEventActivated_;
    }
    void SetCharacterDayEventActivated(bool v);
    std::map<PropType, bool> TaskEachPowerupPickupStatus;

    Event<> OnCoinsChanged;
    Event<> OnCoinsIncreased;
    Event<> OnScoreChanged;
    Event<> OnJumpsChanged;
    Event<> OnRollsChanged;

  private:
    [[nodiscard]] int RunMultiplierBonus() const;
    void AddScore(int inc);
    void ReportActivePowerups();
    void RemoveAt(size_t index);
    // One timer per power-up type (indexed by the type's value), and the order the running ones started in.
    std::array<ActiveProp, static_cast<size_t>(PropType::Count)> timers_{};
    ActivePowerupList activePowerups_;
    MaskedInt score_;
    MaskedInt coins_;
    float _metersLastUsedForScore = 0.0f;
    float _meterScore = 0.0f;
    bool scoreBoosterActivated_ = false;
    bool characterDayEventActivated_ = false;
    int coinsInAir_ = 0, coinsWithFlypack_ = 0, coinsWithSpringJump_ = 0, coinsCollectedOnLeftTrack_ = 0,
        coinsCollectedOnCenterTrack_ = 0, coinsCollectedOnRightTrack_ = 0, coinsCoinMagnet_ = 0, jumps_ = 0,
        rolls_ = 0, rollsLeftTrack_ = 0, rollsCenterTrack_ = 0, rollsRightTrack_ = 0, jumpsOverTrains_ = 0,
        dodgeBarrier_ = 0, jumpBarrier_ = 0, jumpHighBarrier_ = 0, trainHit_ = 0, barrierHit_ = 0,
        movingTrainHit_ = 0, fallIntoWater_ = 0, flypackPickups_ = 0, superShoesPickups_ = 0,
        coinMagnetsPickups_ = 0, doubleMultiplierPickups_ = 0, powerJumperPickups_ = 0, pickedUpPowerups_ = 0,
        letterPickups_ = 0, chestPickups_ = 0, superChestPickups_ = 0, saveMeSymbolPickup_ = 0;
};

/*
 * Holds one run's score, coins, counters and power-up timers, and turns changes in them into
 * mission progress. Distance becomes score in CalculateScore and pickups add to it through
 * AddScoreForPickup; both feed the missions that ask for score without some action, whose progress
 * the matching setters drop. Power-ups enter through RegisterPowerup, run down in
 * UpdatePowerupTimes and leave through RemoveAt or ClearPowerups. The state sits in one lazily
 * created instance that Reset prepares for the next run.
 */
#include "core/game_stats.h"

#include <memory>
#include <string>

#include "core/game.h"
#include "platform/log.h"
#include "platform/session_state.h"
#include "platform/time.h"
#include "powerups/attachment_kinds.h"
#include "powerups/character_attachment_collection.h"
#include "powerups/helmet.h"
#include "profile/player_info.h"
#include "progression/tasks_manager.h"

namespace {
// A function-local static is built at first use, so it does not depend on the initialisation order
// of other source files. The reference lets Instance() fill the slot and ResetInstance() empty it.
std::unique_ptr<GameStats>& Slot() {
    static SessionStatic<std::unique_ptr<GameStats>> instance;
    return instance;
}
void Report(TaskTarget t, int magnitude = 1) {
    TasksManager::Instance().PlayerDidThis(t, magnitude, -1);
}
void Break(TaskTarget t) {
    TasksManager::Instance().RemoveProgressForThis(t);
}
int Multiplier() {
    return PlayerInfo::Instance().scoreMultiplier;
}
bool IsScoringPowerup(PropType t) {
    const AttachmentKind* kind = FindAttachmentKind(t);
    return kind && kind->scoringPowerup;
}
}  // namespace

GameStats& GameStats::Instance() {
    if (!Slot()) {
        Slot() = std::make_unique<GameStats>();
        // Every type at once at most: registering never allocates.
        Slot()->activePowerups_.entries_.reserve(static_cast<size_t>(PropType::Count));
        // ReportOneOfEachPowerupIfApplicable ignores a type that has no entry in this map, so the
        // scoring kinds are entered up front as not yet picked up.
        for (const AttachmentKind& kind : AttachmentKinds())
            if (kind.scoringPowerup) Slot()->TaskEachPowerupPickupStatus[kind.type] = false;
    }
    return *Slot();
}

// References taken from Instance() before this call dangle afterwards; the next Instance() call
// builds a fresh object.
void GameStats::ResetInstance() {
    Slot().reset();
}

// Fields are written directly where zero needs no further effect, and through their setter where
// it does. Active power-ups are left alone; ClearPowerups() empties that list.
void GameStats::Reset() {
    score_.Set(0);
    duration = 0.0f;
    _meterScore = 0.0f;
    // Must go back to zero together with meters: with an old mark of 500, CalculateScore would
    // return early until the new run had passed 500.
    _metersLastUsedForScore = 0.0f;
    SetCoins(0);
    Set_coinsWithFlypack(0);
    Set_coinsCoinMagnet(0);
    SetScoreBoosterActivated(false);
    metersFly = metersRunGround = metersRunTrain = metersRunStation = 0.0f;
    meters = metersRunLeftTrack = metersRunCenterTrack = metersRunRightTrack = 0.0f;
    jumps_ = 0;
    grindedTrains = 0;
    OnJumpsChanged();
    rolls_ = 0;
    jumpsOverTrains_ = 0;
    OnRollsChanged();
    rollsCenterTrack_ = rollsLeftTrack_ = rollsRightTrack_ = 0;
    trackChanges = 0;
    dodgeBarrier_ = jumpBarrier_ = jumpHighBarrier_ = fallIntoWater_ = trainHit_ = barrierHit_ = 0;
    // Passing 0 to this kind of setter also re-arms the type for the one-of-each missions.
    Set_flypackPickups(0);
    Set_superShoesPickups(0);
    letterPickups_ = 0;
    Set_coinMagnetsPickups(0);
    chestPickups_ = 0;
    pickedUpPowerups_ = 0;
    Set_doubleMultiplierPickups(0);
    // Not in the run's reset list: counters the run ends with stay readable until the next run.
    coinsInAir_ = coinsWithSpringJump_ = coinsCollectedOnLeftTrack_ = coinsCollectedOnCenterTrack_ =
        coinsCollectedOnRightTrack_ = movingTrainHit_ = powerJumperPickups_ = superChestPickups_ =
            saveMeSymbolPickup_ = 0;
}

// The sum is formed in 64 bits so it cannot overflow, then clamped to 0..INT32_MAX: 2147483600
// plus 100 gives 2147483647. OnScoreChanged is not raised here; CalculateScore raises it after its
// reports.
void GameStats::AddScore(int inc) {
    const long long sum = static_cast<long long>(score_.Get()) + inc;
    score_.Set(sum > 0 ? static_cast<int>(std::min<long long>(sum, INT32_MAX)) : 0);
}

// Scores only the distance gained since the last call. With meters at 12.5, the mark at 10 and a
// multiplier of 3, 2.5 * 3 = 7.5 is cut to 7 points, and the mark moves to 12.5.
void GameStats::CalculateScore() {
    if (meters <= _metersLastUsedForScore) return;
    const float d = meters - _metersLastUsedForScore;
    _meterScore = d;
    _metersLastUsedForScore = meters;
    const int inc = static_cast<int>(d * static_cast<float>(Multiplier()));
    AddScore(inc);
    Report(TaskTarget::Score, inc);
    Report(TaskTarget::NoCoinsWithoutScore, inc);
    Report(TaskTarget::NoRollsWithoutScore, inc);
    Report(TaskTarget::NoJumpsWithoutScore, inc);
    // A helmet as the sole active entry still counts as running without power-ups; a second entry
    // beside it ends that.
    if (activePowerups_.empty() ||
        (activePowerups_.size() == 1 && activePowerups_[0].type == PropType::helmet))
        Report(TaskTarget::NoPowerUpsWithoutScore, inc);
    if (scoreBoosterActivated_) Report(TaskTarget::ScoreWithScorebooster, inc);
    OnScoreChanged();
}

// Types that are neither a scoring power-up nor a chest or letters earn nothing. A multiplier of 5
// makes a pickup worth 150.
void GameStats::AddScoreForPickup(PropType type) {
    const bool powerUp = IsScoringPowerup(type);
    const bool other = type == PropType::chest || type == PropType::letters;
    if (!powerUp && !other) return;
    const int inc = 30 * Multiplier();
    AddScore(inc);
    Report(TaskTarget::Score, inc);
    Report(TaskTarget::NoCoinsWithoutScore, inc);
    Report(TaskTarget::NoRollsWithoutScore, inc);
    Report(TaskTarget::NoJumpsWithoutScore, inc);
    if (other) Report(TaskTarget::NoPowerUpsWithoutScore, inc);
}

// Only computes the value and leaves the score untouched. Without the profile hook the multiplier
// counts as 1, so 10 coins give 20.
int GameStats::CoinToScoreConversion(int coinCount) {
    return coinCount * (profile.rawMultiplier ? profile.rawMultiplier() : 1) * 2;
}

// The old progress is dropped first so that the mission sees how many are active now, not a sum
// over successive reports.
void GameStats::ReportActivePowerups() {
    Break(TaskTarget::ActivePowerups);
    Report(TaskTarget::ActivePowerups, static_cast<int>(activePowerups_.size()));
}

// Each type owns one slot in timers_, and the active list holds pointers to those slots. Picking
// up a type again therefore restarts its timer and moves it to the end of the list instead of
// adding a second entry.
ActiveProp& GameStats::RegisterPowerup(PropType type) {
    const auto index = static_cast<size_t>(type);
    if (index >= timers_.size()) {
        // Not a member of the enumeration (a hostile value): it gets a timer of no time that the next
        // update removes, in the slot no real power-up uses.
        Log::Error("RegisterPowerup: unknown power-up type " + std::to_string(index));
        return RegisterPowerup(PropType::_notset);
    }
    std::erase_if(activePowerups_.entries_, [type](const ActiveProp* p) { return p->type == type; });
    const AttachmentKind* kind = FindAttachmentKind(type);
    ActiveProp& p = timers_[index];
    p.type = type;
    p.timeActivated = Time::time();
    // A kind whose time does not come from its tier starts at 0, so the caller has to set timeLeft
    // through the returned reference if it should last. A type with no kind entry uses the
    // profile's duration.
    p.timeLeft = kind && !kind->timerFromTier
                     ? 0.0f
                     : (profile.powerupDuration ? profile.powerupDuration(type) : 0.0f);
    AddScoreForPickup(type);
    activePowerups_.entries_.push_back(&p);
    ReportActivePowerups();
    return p;
}

// The index must be valid. Only the pointer leaves the list; the timer itself stays in timers_.
void GameStats::RemoveAt(size_t index) {
    auto& entries = activePowerups_.entries_;
    entries.erase(entries.begin() + static_cast<long>(index));
    ReportActivePowerups();
}

void GameStats::UpdatePowerupTimes(float deltaTime) {
    if (pausePowerups) return;
    Game* game = Game::Instance();
    const bool inAir = game && (game->IsInFlypackMode() || game->IsInSpringJumpMode());
    const bool flying = game && game->IsInFlypackMode();
    const bool jumperHelmet =
        game && game->Attachment().helmet().isActive && game->Attachment().helmet().isJumper;
    // Walking backwards keeps the loop valid, because RemoveAt(i) shifts only entries already
    // visited.
    for (size_t i = activePowerups_.size(); i-- > 0;) {
        ActiveProp& p = activePowerups_[i];
        const AttachmentKind* kind = FindAttachmentKind(p.type);
        // Skipping before the subtraction freezes the remaining time, so it resumes where it
        // stopped.
        if (kind && inAir && kind->pausesInFlight) continue;
        if (kind && jumperHelmet && kind->pausesForJumperHelmet) continue;
        p.timeLeft -= deltaTime;
        if (p.timeLeft >= 0.0f) continue;
        // The time keeps falling below zero here, so the entry goes on the first unpaused update
        // after the flight.
        if (kind && kind->endsWithFlight && flying) continue;
        if (kind && kind->helmetCoolDown) {
            // The entry stays listed with negative time through the cool-down. With a delay of 1
            // and a cool-down of 5 it would be removed once timeLeft reaches -6, and only then
            // does the helmet become available again.
            if (p.timeLeft > -(helmetWaitForParticlesDelay + helmCoolDown)) continue;
            if (game) game->Attachment().helmet().ResetAvailability();
        }
        RemoveAt(i);
    }
}

// Bypasses RemoveAt, so no new count is reported and no helmet cool-down is completed.
void GameStats::ClearPowerups() {
    activePowerups_.entries_.clear();
    Break(TaskTarget::ActivePowerups);
}

// The timer is run out instead of the entry being erased, which leaves the removal and any
// cool-down to UpdatePowerupTimes.
void GameStats::RemoveHoverHelmPowerup() {
    for (size_t i = activePowerups_.size(); i-- > 0;)
        if (activePowerups_[i].type == PropType::helmet) activePowerups_[i].timeLeft = 0.0f;
}

// The flag is set only while such a mission is active, so a type picked up earlier in the run can
// still count once one becomes active.
void GameStats::ReportOneOfEachPowerupIfApplicable(PropType type) {
    if (!TasksManager::Instance().IsTaskTargetActive(TaskTarget::OneOfEachPowerup)) return;
    auto it = TaskEachPowerupPickupStatus.find(type);
    if (it == TaskEachPowerupPickupStatus.end() || it->second) return;
    it->second = true;
    Report(TaskTarget::OneOfEachPowerup);
}

// Takes the new total but reports a single coin per call, or two with double coins, whatever the
// difference. Zero reports nothing, yet still raises OnCoinsChanged so listeners see the reset.
void GameStats::SetCoins(int value) {
    coins_.Set(value);
    if (value != 0) {
        OnCoinsIncreased();
        Report(TaskTarget::EarnCoin, PlayerInfo::Instance().data()._hasDoubleCoins ? 2 : 1);
        Break(TaskTarget::NoCoinsWithoutScore);
    }
    OnCoinsChanged();
}

// Both flags are part of the player's multiplier: a score booster used and the character's day add 5
// each. The profile keeps the sum and tells its listeners.
void GameStats::SetScoreBoosterActivated(bool v) {
    scoreBoosterActivated_ = v;
    // Hands over the total of both flags, so switching one off keeps the other's 5.
    PlayerInfo::Instance().SetRunMultiplierBonus(RunMultiplierBonus());
}

void GameStats::SetCharacterDayEventActivated(bool v) {
    characterDayEventActivated_ = v;
    PlayerInfo::Instance().SetRunMultiplierBonus(RunMultiplierBonus());
}

int GameStats::RunMultiplierBonus() const {
    return (characterDayEventActivated_ ? 5 : 0) + (scoreBoosterActivated_ ? 5 : 0);
}

// ---- counters ----
#define SIMPLE_COUNTER(name, ...)           \
    void GameStats::Set_##name(int value) { \
        name##_ = value;                    \
        if (value != 0) {                   \
            __VA_ARGS__;                    \
        }                                   \
    }

// The value is the new total, while the report is one step per call: Set_rollsLeftTrack(3) stores
// 3 and reports one roll, so callers raise a counter once per event. Zero only stores. The (void)0
// entries are counters without a mission.
SIMPLE_COUNTER(coinsInAir, Report(TaskTarget::EarnCoinWithoutTouchingGround))
SIMPLE_COUNTER(coinsWithFlypack, Report(TaskTarget::CoinsWithJetpack))
SIMPLE_COUNTER(coinsWithSpringJump, Report(TaskTarget::CollectCoinsWithPowerJumper))
SIMPLE_COUNTER(coinsCollectedOnLeftTrack, Report(TaskTarget::CollectCoinsLeftLane))
SIMPLE_COUNTER(coinsCollectedOnCenterTrack, Report(TaskTarget::CollectCoinsCenterLane))
SIMPLE_COUNTER(coinsCollectedOnRightTrack, Report(TaskTarget::CollectCoinsRightLane))
SIMPLE_COUNTER(coinsCoinMagnet, Report(TaskTarget::CoinsWithMagnet))
SIMPLE_COUNTER(rollsLeftTrack, Report(TaskTarget::RollLeft))
SIMPLE_COUNTER(rollsCenterTrack, Report(TaskTarget::RollCenter))
SIMPLE_COUNTER(rollsRightTrack, Report(TaskTarget::RollRight))
SIMPLE_COUNTER(jumpsOverTrains, Report(TaskTarget::JumpTrain))
SIMPLE_COUNTER(dodgeBarrier, Report(TaskTarget::RollUnderBarriers); Report(TaskTarget::DodgeBarriers))
SIMPLE_COUNTER(jumpBarrier, Report(TaskTarget::JumpBarriers); Report(TaskTarget::DodgeBarriers))
SIMPLE_COUNTER(jumpHighBarrier, (void)0)
SIMPLE_COUNTER(trainHit, Report(TaskTarget::CrashTrains))
SIMPLE_COUNTER(barrierHit, Report(TaskTarget::CrashBarriers))
SIMPLE_COUNTER(movingTrainHit, Report(TaskTarget::DieToTrain); Report(TaskTarget::CrashTrains))
SIMPLE_COUNTER(fallIntoWater, (void)0)
SIMPLE_COUNTER(powerJumperPickups, Report(TaskTarget::PickUpPowerJumpers);
               Report(TaskTarget::PickUpPowerJumpersSingleRun))
SIMPLE_COUNTER(pickedUpPowerups, if (profile.pickedUpPowerup) profile.pickedUpPowerup();
               Report(TaskTarget::Powerups); Break(TaskTarget::NoPowerUpsWithoutScore))
SIMPLE_COUNTER(letterPickups, Report(TaskTarget::Letters))
SIMPLE_COUNTER(chestPickups, Report(TaskTarget::Chestes))
SIMPLE_COUNTER(superChestPickups, (void)0)
SIMPLE_COUNTER(saveMeSymbolPickup, Report(TaskTarget::PickupKeys))
#undef SIMPLE_COUNTER

void GameStats::Set_jumps(int value) {
    // The event is raised for zero too, whereas Reset() writes the field directly and raises it
    // itself.
    jumps_ = value;
    OnJumpsChanged();
    if (value != 0) {
        Report(TaskTarget::Jump);
        Break(TaskTarget::NoJumpsWithoutScore);
    }
}

void GameStats::Set_rolls(int value) {
    rolls_ = value;
    OnRollsChanged();
    if (value != 0) {
        Report(TaskTarget::Roll);
        Break(TaskTarget::NoRollsWithoutScore);
    }
}

// The four pickups of the one-of-each missions: 0 marks the type as not yet reported this run.
#define ONE_OF_EACH_COUNTER(name, prop, target)                  \
    void GameStats::Set_##name(int value) {                      \
        name##_ = value;                                         \
        if (value == 0) {                                        \
            TaskEachPowerupPickupStatus[PropType::prop] = false; \
            return;                                              \
        }                                                        \
        ReportOneOfEachPowerupIfApplicable(PropType::prop);      \
        Report(TaskTarget::target);                              \
    }
// Two flypacks and one magnet in a run, with the one-of-each mission active throughout, report
// Jetpack twice, Magnets once and OneOfEachPowerup twice, once per distinct type.
ONE_OF_EACH_COUNTER(flypackPickups, flypack, Jetpack)
ONE_OF_EACH_COUNTER(superShoesPickups, supershoes, SuperShoes)
ONE_OF_EACH_COUNTER(coinMagnetsPickups, coinmagnet, Magnets)
ONE_OF_EACH_COUNTER(doubleMultiplierPickups, doubleMultiplier, DoubleMultiplier)
#undef ONE_OF_EACH_COUNTER

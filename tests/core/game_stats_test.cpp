// The run's statistics: which counter change reports what to the missions, score from whole meters and
// from scoring pickups, the power-up timers, and the masked score and coins.
#include "core/game_stats.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/game.h"
#include "powerups/character_attachment_collection.h"
#include "powerups/flypack.h"
#include "powerups/helmet.h"
#include "powerups/spring_jump.h"
#include "profile/player_info.h"
#include "progression/tasks_manager.h"
#include "tests/app/game_fixture.h"

namespace {

using Reports = std::vector<std::pair<TaskTarget, int>>;

// Stands in for the profile's power-up length and gives the same value for every type, so the
// timer tests can expect 10 minus the time passed.
float TenSeconds(PropType) {
    return 10.0f;
}
// Gives the game-over bonus test a known factor: 250 coins must become 250 * 2 * 4 = 2000.
int RawMultiplierFour() {
    return 4;
}
// Kept outside the fixture so that the plain function below can reach it. ResetAll sets it back to
// 0, otherwise a count would carry over into the next test.
int pickedUpPowerupCalls = 0;
void CountPickedUpPowerup() {
    ++pickedUpPowerupCalls;
}

// Starts every test with a new statistics object, a recording mission stand-in and a fresh profile.
class GameStatsTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }
    // Static and callable in mid-test, because the table tests use it to start each row clean. It
    // also puts the profile hooks back to their defaults, so a test that needs a hook must install
    // it again after calling this.
    static void ResetAll() {
        GameStats::ResetInstance();
        TasksManager::ResetInstance();
        PlayerInfo::ResetInstance();
        GameStats::profile = GameStatsProfileHooks{};
        // Comes after the manager's reset, so that recording is switched on in the new manager and
        // not in the one just dropped.
        TasksManager::Instance().SetRecording(true);
        pickedUpPowerupCalls = 0;
    }
    // Looks the instance up on each call, so it stays right after ResetAll. A reference kept from
    // before a ResetAll must not be used after it.
    [[nodiscard]] static GameStats& stats() { return GameStats::Instance(); }
    // The player's multiplier is the mission set's number (from 0) plus one.
    static void SetMultiplier(int multiplier) {
        PlayerInfo::Instance().InitCurrentTaskSet(multiplier - 1, 3, true);
        // A failed assertion here leaves only this helper. The calling test carries on with the
        // failure already recorded.
        ASSERT_EQ(PlayerInfo::Instance().scoreMultiplier, multiplier);
    }
    // Copies the recorded reports into plain pairs in the order they were made, so that comparing
    // two lists checks targets, magnitudes and order together.
    [[nodiscard]] static Reports Recorded() {
        Reports out;
        for (const auto& r : TasksManager::Instance().reports()) out.emplace_back(r.target, r.magnitude);
        return out;
    }
    [[nodiscard]] static int Breaks() { return TasksManager::Instance().removals(); }
    // Swaps the mission manager for a new one, which takes both the reports and the removal count
    // back to nothing. The statistics object is left alone, so a test can set up counters or
    // power-ups, call this, and then see only what the next step reports.
    static void ClearRecording() {
        TasksManager::ResetInstance();
        TasksManager::Instance().SetRecording(true);
    }
};

// Used in failure messages only. Each report becomes the target's enum number, an x and the
// magnitude, so target 3 with magnitude 6 would read "3x6".
std::string Describe(const Reports& reports) {
    std::string s;
    for (const auto& [t, m] : reports)
        s += std::to_string(static_cast<int>(t)) + "x" + std::to_string(m) + " ";
    return s;
}

// Each row names a counter, the setter to call, the exact reports in order and the number of
// streaks broken. A new counter needs a row here even if it reports nothing, as jumpHighBarrier,
// fallIntoWater and superChestPickups show with their empty lists.
TEST_F(GameStatsTest, EachCounterReportsToTheMissionsOnANonZeroAssignment) {
    using T = TaskTarget;
    const struct {
        const char* counter;
        std::function<void(GameStats&, int)> set;
        Reports reports;
        // It is 1 for coins, jumps, rolls and pickedUpPowerups, whose names match the four targets
        // of the No...WithoutScore kind, and 0 for the other rows.
        int breaks;
    } cases[] = {
        {"coins", [](GameStats& s, int v) { s.SetCoins(v); }, {{T::EarnCoin, 1}}, 1},
        {"coinsInAir",
         [](GameStats& s, int v) { s.Set_coinsInAir(v); },
         {{T::EarnCoinWithoutTouchingGround, 1}},
         0},
        {"coinsWithFlypack",
         [](GameStats& s, int v) { s.Set_coinsWithFlypack(v); },
         {{T::CoinsWithJetpack, 1}},
         0},
        {"coinsWithSpringJump",
         [](GameStats& s, int v) { s.Set_coinsWithSpringJump(v); },
         {{T::CollectCoinsWithPowerJumper, 1}},
         0},
        {"coinsCollectedOnLeftTrack",
         [](GameStats& s, int v) { s.Set_coinsCollectedOnLeftTrack(v); },
         {{T::CollectCoinsLeftLane, 1}},
         0},
        {"coinsCollectedOnCenterTrack",
         [](GameStats& s, int v) { s.Set_coinsCollectedOnCenterTrack(v); },
         {{T::CollectCoinsCenterLane, 1}},
         0},
        {"coinsCollectedOnRightTrack",
         [](GameStats& s, int v) { s.Set_coinsCollectedOnRightTrack(v); },
         {{T::CollectCoinsRightLane, 1}},
         0},
        {"coinsCoinMagnet",
         [](GameStats& s, int v) { s.Set_coinsCoinMagnet(v); },
         {{T::CoinsWithMagnet, 1}},
         0},
        {"jumps", [](GameStats& s, int v) { s.Set_jumps(v); }, {{T::Jump, 1}}, 1},
        {"rolls", [](GameStats& s, int v) { s.Set_rolls(v); }, {{T::Roll, 1}}, 1},
        {"rollsLeftTrack", [](GameStats& s, int v) { s.Set_rollsLeftTrack(v); }, {{T::RollLeft, 1}}, 0},
        {"rollsCenterTrack", [](GameStats& s, int v) { s.Set_rollsCenterTrack(v); }, {{T::RollCenter, 1}}, 0},
        {"rollsRightTrack", [](GameStats& s, int v) { s.Set_rollsRightTrack(v); }, {{T::RollRight, 1}}, 0},
        {"jumpsOverTrains", [](GameStats& s, int v) { s.Set_jumpsOverTrains(v); }, {{T::JumpTrain, 1}}, 0},
        {"dodgeBarrier",
         [](GameStats& s, int v) { s.Set_dodgeBarrier(v); },
         {{T::RollUnderBarriers, 1}, {T::DodgeBarriers, 1}},
         0},
        {"jumpBarrier",
         [](GameStats& s, int v) { s.Set_jumpBarrier(v); },
         {{T::JumpBarriers, 1}, {T::DodgeBarriers, 1}},
         0},
        {"jumpHighBarrier", [](GameStats& s, int v) { s.Set_jumpHighBarrier(v); }, {}, 0},
        {"trainHit", [](GameStats& s, int v) { s.Set_trainHit(v); }, {{T::CrashTrains, 1}}, 0},
        {"barrierHit", [](GameStats& s, int v) { s.Set_barrierHit(v); }, {{T::CrashBarriers, 1}}, 0},
        {"movingTrainHit",
         [](GameStats& s, int v) { s.Set_movingTrainHit(v); },
         {{T::DieToTrain, 1}, {T::CrashTrains, 1}},
         0},
        {"fallIntoWater", [](GameStats& s, int v) { s.Set_fallIntoWater(v); }, {}, 0},
        {"flypackPickups", [](GameStats& s, int v) { s.Set_flypackPickups(v); }, {{T::Jetpack, 1}}, 0},
        {"superShoesPickups",
         [](GameStats& s, int v) { s.Set_superShoesPickups(v); },
         {{T::SuperShoes, 1}},
         0},
        {"coinMagnetsPickups",
         [](GameStats& s, int v) { s.Set_coinMagnetsPickups(v); },
         {{T::Magnets, 1}},
         0},
        {"doubleMultiplierPickups",
         [](GameStats& s, int v) { s.Set_doubleMultiplierPickups(v); },
         {{T::DoubleMultiplier, 1}},
         0},
        {"powerJumperPickups",
         [](GameStats& s, int v) { s.Set_powerJumperPickups(v); },
         {{T::PickUpPowerJumpers, 1}, {T::PickUpPowerJumpersSingleRun, 1}},
         0},
        {"pickedUpPowerups", [](GameStats& s, int v) { s.Set_pickedUpPowerups(v); }, {{T::Powerups, 1}}, 1},
        {"letterPickups", [](GameStats& s, int v) { s.Set_letterPickups(v); }, {{T::Letters, 1}}, 0},
        {"chestPickups", [](GameStats& s, int v) { s.Set_chestPickups(v); }, {{T::Chestes, 1}}, 0},
        {"superChestPickups", [](GameStats& s, int v) { s.Set_superChestPickups(v); }, {}, 0},
        {"saveMeSymbolPickup",
         [](GameStats& s, int v) { s.Set_saveMeSymbolPickup(v); },
         {{T::PickupKeys, 1}},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counter);
        // Without this, the reports and counter values of the row before would be mixed into this
        // one.
        ResetAll();
        // Zero is the value that clears a counter, so assigning it must neither report progress
        // nor break a streak.
        c.set(stats(), 0);
        EXPECT_TRUE(Recorded().empty()) << "assigning 0 reported " << Describe(Recorded());
        EXPECT_EQ(Breaks(), 0);
        c.set(stats(), 1);
        EXPECT_EQ(Recorded(), c.reports) << Describe(Recorded());
        EXPECT_EQ(Breaks(), c.breaks);
        // Callers add one: a later value reports again with magnitude 1.
        ClearRecording();
        // The new value is 2 but the expected magnitude stays 1: the missions are told about the
        // step, not the total.
        c.set(stats(), 2);
        EXPECT_EQ(Recorded(), c.reports) << Describe(Recorded());
    }
}

TEST_F(GameStatsTest, ADoubledCoinReportsTwoCoinsEarned) {
    // This is a local copy, so the flag takes effect only once ReplaceData puts the whole record
    // back.
    ProfileData owned = PlayerInfo::Instance().data();
    owned._hasDoubleCoins = true;
    PlayerInfo::Instance().ReplaceData(owned);
    stats().SetCoins(2);
    EXPECT_EQ(Recorded(), (Reports{{TaskTarget::EarnCoin, 2}}));
}

TEST_F(GameStatsTest, PickingUpAPowerUpCountsInTheProfileToo) {
    GameStats::profile.pickedUpPowerup = CountPickedUpPowerup;
    // The hook must stay silent on 0 for the same reason as the mission reports: clearing the
    // counter is not a pickup.
    stats().Set_pickedUpPowerups(0);
    EXPECT_EQ(pickedUpPowerupCalls, 0);
    stats().Set_pickedUpPowerups(1);
    EXPECT_EQ(pickedUpPowerupCalls, 1);
}

// The change notifications follow every assignment here, even 0 over 0, while the increase
// notification needs a higher value. Coins are set to 0 and then 3, which gives two changes but
// one increase. The single roll assignment of 0 still gives one change.
TEST_F(GameStatsTest, CoinJumpAndRollNotificationsFollowTheirAssignments) {
    int coinsChanged = 0, coinsIncreased = 0, jumpsChanged = 0, rollsChanged = 0;
    stats().OnCoinsChanged.Subscribe([&] { ++coinsChanged; });
    stats().OnCoinsIncreased.Subscribe([&] { ++coinsIncreased; });
    stats().OnJumpsChanged.Subscribe([&] { ++jumpsChanged; });
    stats().OnRollsChanged.Subscribe([&] { ++rollsChanged; });
    stats().SetCoins(0);
    stats().SetCoins(3);
    stats().Set_jumps(0);
    stats().Set_jumps(1);
    stats().Set_rolls(0);
    EXPECT_EQ(coinsChanged, 2);
    EXPECT_EQ(coinsIncreased, 1);
    EXPECT_EQ(jumpsChanged, 2);
    EXPECT_EQ(rollsChanged, 1);
}

TEST_F(GameStatsTest, ANewRunClearsTheCountersWithoutReportingAnything) {
    GameStats& s = stats();
    s.SetCoins(12);
    s.Set_jumps(3);
    s.Set_rolls(4);
    s.Set_jumpBarrier(2);
    s.Set_coinMagnetsPickups(1);
    s.meters = 140.0f;
    // Scores the 140 meters before the reset, so that there is a score to clear and a distance
    // already counted that the new run must forget.
    s.CalculateScore();
    s.duration = 30.0f;
    s.trackChanges = 9;
    // Drops the reports and broken streaks of the set-up above, so that the checks below see those
    // of Reset alone.
    ClearRecording();
    // Subscribed after the set-up, so the expected 1 for each counter is the notification sent by
    // Reset itself. Listeners have to hear of the change even though the missions do not.
    int coinsChanged = 0, jumpsChanged = 0, rollsChanged = 0;
    s.OnCoinsChanged.Subscribe([&] { ++coinsChanged; });
    s.OnJumpsChanged.Subscribe([&] { ++jumpsChanged; });
    s.OnRollsChanged.Subscribe([&] { ++rollsChanged; });
    s.Reset();
    EXPECT_TRUE(Recorded().empty()) << Describe(Recorded());
    EXPECT_EQ(Breaks(), 0);
    EXPECT_EQ(s.score(), 0);
    EXPECT_EQ(s.coins(), 0);
    EXPECT_EQ(s.jumps(), 0);
    EXPECT_EQ(s.rolls(), 0);
    EXPECT_EQ(s.jumpBarrier(), 0);
    EXPECT_EQ(s.coinMagnetsPickups(), 0);
    EXPECT_EQ(s.meters, 0.0f);
    EXPECT_EQ(s.duration, 0.0f);
    EXPECT_EQ(s.trackChanges, 0);
    EXPECT_EQ(coinsChanged, 1);
    EXPECT_EQ(jumpsChanged, 1);
    EXPECT_EQ(rollsChanged, 1);
    for (PropType t :
         {PropType::flypack, PropType::supershoes, PropType::coinmagnet, PropType::doubleMultiplier}) {
        // Presence is asserted first because at() throws on a missing key. Reset has to leave an
        // entry with the value false for each of the four types, not an empty map.
        ASSERT_TRUE(s.TaskEachPowerupPickupStatus.count(t));
        EXPECT_FALSE(s.TaskEachPowerupPickupStatus.at(t)) << static_cast<int>(t);
    }
    // The score starts again from the new run's meters.
    s.meters = 2.0f;
    // If Reset kept the 140 meters as already scored, 2 meters would count as going backwards and
    // add nothing. A score of 2 shows that counting starts again from 0, at a multiplier of 1.
    s.CalculateScore();
    EXPECT_EQ(s.score(), 2);
}

TEST_F(GameStatsTest, ScoreGrowsWithWholeMetersTimesTheMultiplier) {
    SetMultiplier(3);
    GameStats& s = stats();
    int scoreChanged = 0;
    s.OnScoreChanged.Subscribe([&] { ++scoreChanged; });
    s.meters = 120.0f;
    s.CalculateScore();
    EXPECT_EQ(s.score(), 360);
    // Removes the reports of the first 360 points, so that the next ones can be compared exactly.
    ClearRecording();
    scoreChanged = 0;
    // Two new meters at a multiplier of 3 add 6, taking 360 to 366. The reports carry the added 6,
    // not the total.
    s.meters = 122.0f;
    s.CalculateScore();
    EXPECT_EQ(s.score(), 366);
    using T = TaskTarget;
    // No coin, roll, jump or power-up has been taken in this run, so the same 6 points also go to
    // all four targets that need one of them to be avoided. Five reports still make one score
    // notification.
    EXPECT_EQ(Recorded(), (Reports{{T::Score, 6},
                                   {T::NoCoinsWithoutScore, 6},
                                   {T::NoRollsWithoutScore, 6},
                                   {T::NoJumpsWithoutScore, 6},
                                   {T::NoPowerUpsWithoutScore, 6}}))
        << Describe(Recorded());
    EXPECT_EQ(scoreChanged, 1);
    ClearRecording();
    // The distance is unchanged, so nothing is added. The missions and the listeners must not be
    // told about a gain of 0 either.
    s.CalculateScore();
    EXPECT_EQ(s.score(), 366) << "a frame without a new meter added score";
    EXPECT_TRUE(Recorded().empty());
    EXPECT_EQ(scoreChanged, 1);
    s.meters = 121.0f;  // meters never go back, but a smaller value must not take score away
    s.CalculateScore();
    EXPECT_EQ(s.score(), 366);
}

TEST_F(GameStatsTest, DistanceScoreCountsForTheNoPowerUpMissionsOnlyWithoutPowerUpsOrWithTheHelmetAlone) {
    GameStats::profile.powerupDuration = TenSeconds;
    const struct {
        const char* what;
        std::vector<PropType> active;
        bool booster;
        // The helmet is the one active power-up in these rows that leaves this true, and adding a
        // magnet to it makes it false. The score booster also leaves it true, as it is a flag and
        // not an entry in the list.
        bool noPowerUps;
    } cases[] = {
        {"nothing active", {}, false, true},
        {"the helmet alone", {PropType::helmet}, false, true},
        {"super shoes", {PropType::supershoes}, false, false},
        {"the helmet and a magnet", {PropType::helmet, PropType::coinmagnet}, false, false},
        {"the score booster", {}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetAll();
        // ResetAll has just removed the hook, and RegisterPowerup takes its timer from it, so it
        // has to be installed again for each row.
        GameStats::profile.powerupDuration = TenSeconds;
        for (PropType t : c.active) stats().RegisterPowerup(t);
        stats().SetScoreBoosterActivated(c.booster);
        // Registering a power-up can itself score and report, as a magnet does. Clearing here
        // leaves only the reports of the distance score.
        ClearRecording();
        stats().meters = 5.0f;
        stats().CalculateScore();
        const Reports r = Recorded();
        // Five meters at the multiplier, which the booster raises by five.
        const int scored = 5 * (c.booster ? 6 : 1);
        // True only if the first report for the target has the expected magnitude. A false result
        // can therefore mean a missing report or a wrong amount: with the booster 5 * 6 = 30 is
        // needed, without it 5.
        const auto has = [&](TaskTarget t) {
            for (const auto& [target, m] : r)
                if (target == t) return m == scored;
            return false;
        };
        EXPECT_EQ(has(TaskTarget::NoPowerUpsWithoutScore), c.noPowerUps) << Describe(r);
        EXPECT_EQ(has(TaskTarget::ScoreWithScorebooster), c.booster) << Describe(r);
        EXPECT_TRUE(has(TaskTarget::Score));
    }
}

TEST_F(GameStatsTest, ScoringPickupsAddThirtyTimesTheMultiplier) {
    using T = TaskTarget;
    // These are the reports of a power-up pickup at a multiplier of 2, 30 * 2 = 60 each.
    // NoPowerUpsWithoutScore is left out, since points earned by taking a power-up must not count
    // as points without one.
    const Reports powerUp{{T::Score, 60},
                          {T::NoCoinsWithoutScore, 60},
                          {T::NoRollsWithoutScore, 60},
                          {T::NoJumpsWithoutScore, 60}};
    Reports other = powerUp;
    // Chests and letters are not power-ups for this purpose, so their points count for that target
    // too, as the last report.
    other.emplace_back(T::NoPowerUpsWithoutScore, 60);
    const struct {
        PropType type;
        int added;
        Reports reports;
    } cases[] = {
        {PropType::coinmagnet, 60, powerUp}, {PropType::flypack, 60, powerUp},
        {PropType::supershoes, 60, powerUp}, {PropType::doubleMultiplier, 60, powerUp},
        {PropType::chest, 60, other},        {PropType::letters, 60, other},
        {PropType::helmet, 0, {}},           {PropType::superchest, 0, {}},
        {PropType::headstart, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        ResetAll();
        // Has to follow ResetAll, which also drops the profile that holds the multiplier.
        SetMultiplier(2);
        stats().AddScoreForPickup(c.type);
        EXPECT_EQ(stats().score(), c.added);
        EXPECT_EQ(Recorded(), c.reports) << Describe(Recorded());
    }
}

TEST_F(GameStatsTest, ACoinMagnetPickupScoresAndReportsTheActivePowerUps) {
    SetMultiplier(2);
    GameStats::profile.powerupDuration = TenSeconds;
    // Registering is enough to score: the test never calls AddScoreForPickup, yet the 30 * 2
    // points arrive. The score is reported before the number of active power-ups.
    const ActiveProp& p = stats().RegisterPowerup(PropType::coinmagnet);
    EXPECT_EQ(p.type, PropType::coinmagnet);
    EXPECT_EQ(p.timeLeft, 10.0f);
    EXPECT_EQ(stats().score(), 60);
    using T = TaskTarget;
    EXPECT_EQ(Recorded(), (Reports{{T::Score, 60},
                                   {T::NoCoinsWithoutScore, 60},
                                   {T::NoRollsWithoutScore, 60},
                                   {T::NoJumpsWithoutScore, 60},
                                   {T::ActivePowerups, 1}}))
        << Describe(Recorded());
    EXPECT_EQ(Breaks(), 1) << "the active power-ups streak is broken before the new count";
}

TEST_F(GameStatsTest, TheGameOverBonusIsTwiceTheCoinsTimesTheRawMultiplier) {
    GameStats::profile.rawMultiplier = RawMultiplierFour;
    // Twice 250 coins times the raw multiplier of 4. The call is static and uses the hook's
    // number, so neither the run's state nor the profile's scoreMultiplier is set up here.
    EXPECT_EQ(GameStats::CoinToScoreConversion(250), 2000);
    EXPECT_EQ(GameStats::CoinToScoreConversion(0), 0);
}

TEST_F(GameStatsTest, RegisteringATypeAgainReplacesItsEntry) {
    GameStats::profile.powerupDuration = TenSeconds;
    stats().RegisterPowerup(PropType::supershoes);
    stats().RegisterPowerup(PropType::coinmagnet);
    // Runs the shoes' timer down by hand, so that a kept old entry (3 seconds) can be told from a
    // fresh one (10 seconds).
    stats().GetActivePowerups()[0].timeLeft = 3.0f;
    ClearRecording();
    // The list goes from shoes, magnet to magnet, shoes: the old entry is removed and the new one
    // goes to the end. Code that holds an index into the list must not expect it to survive a
    // registration.
    stats().RegisterPowerup(PropType::supershoes);
    const auto& list = stats().GetActivePowerups();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].type, PropType::coinmagnet);
    EXPECT_EQ(list[1].type, PropType::supershoes);
    EXPECT_EQ(list[1].timeLeft, 10.0f) << "the new entry has a full timer";
    const Reports r = Recorded();
    ASSERT_FALSE(r.empty());
    // Only the last report is compared, because the pickup's score is reported before it. The
    // count is 2 and not 3, since the type is replaced and not added a second time.
    EXPECT_EQ(r.back(), std::make_pair(TaskTarget::ActivePowerups, 2));
}

TEST_F(GameStatsTest, AHeadstartRegistersWithNoTimeAndGoesOnTheNextPositiveUpdate) {
    GameStats::profile.powerupDuration = TenSeconds;
    for (PropType t :
         {PropType::headstart500, PropType::headstart2000, PropType::headstartShort, PropType::headstartLong,
          PropType::headstart, PropType::turboHeadstart1, PropType::turboHeadstart2}) {
        SCOPED_TRACE(static_cast<int>(t));
        ResetAll();
        GameStats::profile.powerupDuration = TenSeconds;
        // The hook offers 10 seconds for these types as well, so the 0 shows that headstarts do
        // not take their time from it.
        EXPECT_EQ(stats().RegisterPowerup(t).timeLeft, 0.0f);
        stats().UpdatePowerupTimes(0.0f);
        EXPECT_EQ(stats().GetActivePowerups().size(), 1u) << "a frame of no time removed it";
        ClearRecording();
        // An entry goes when its time falls below 0, not when it reaches 0. The frame of no time
        // above left it at exactly 0, and one sixtieth of a second takes it under.
        stats().UpdatePowerupTimes(1.0f / 60.0f);
        EXPECT_TRUE(stats().GetActivePowerups().empty());
        // The removal reports the new number of active power-ups even when that is 0, after
        // breaking the streak once.
        EXPECT_EQ(Recorded(), (Reports{{TaskTarget::ActivePowerups, 0}}));
        EXPECT_EQ(Breaks(), 1);
    }
}

TEST_F(GameStatsTest, TimersCountDownAndStandStillWhilePaused) {
    GameStats::profile.powerupDuration = TenSeconds;
    stats().RegisterPowerup(PropType::coinmagnet);
    stats().RegisterPowerup(PropType::supershoes);
    stats().UpdatePowerupTimes(4.0f);
    EXPECT_FLOAT_EQ(stats().GetActivePowerups()[0].timeLeft, 6.0f);
    EXPECT_FLOAT_EQ(stats().GetActivePowerups()[1].timeLeft, 6.0f);
    stats().pausePowerups = true;
    // Far more than the 6 seconds left, so both entries would be gone if the pause did not hold
    // the timers.
    stats().UpdatePowerupTimes(100.0f);
    ASSERT_EQ(stats().GetActivePowerups().size(), 2u);
    EXPECT_FLOAT_EQ(stats().GetActivePowerups()[0].timeLeft, 6.0f);
    stats().pausePowerups = false;
    // Takes both timers from 6 to exactly 0, the last value at which an entry stays in the list.
    // The 0.01 that follows ends them.
    stats().UpdatePowerupTimes(6.0f);
    EXPECT_EQ(stats().GetActivePowerups().size(), 2u) << "an entry at exactly 0 is not yet over";
    stats().UpdatePowerupTimes(0.01f);
    EXPECT_TRUE(stats().GetActivePowerups().empty());
}

TEST_F(GameStatsTest, AnExpiredHelmetStaysForItsCoolDown) {
    GameStats::profile.powerupDuration = TenSeconds;
    stats().RegisterPowerup(PropType::helmet);
    stats().RegisterPowerup(PropType::coinmagnet);
    // Sets the helmet's time to 0 but leaves its entry in the list, because the cool-down is
    // measured on that same timer as it runs on below 0.
    stats().RemoveHoverHelmPowerup();
    EXPECT_EQ(stats().GetActivePowerups()[0].timeLeft, 0.0f);
    EXPECT_EQ(stats().GetActivePowerups()[1].timeLeft, 10.0f) << "only the helmet's time was dropped";
    const float coolDown = GameStats::helmetWaitForParticlesDelay + GameStats::helmCoolDown;
    // Stops 0.01 short of the cool-down's end, and the next update goes 0.01 past it. The two
    // constants together must stay under the magnet's 10 seconds, otherwise the magnet would run
    // out as well and the size checks would fail.
    stats().UpdatePowerupTimes(coolDown - 0.01f);
    ASSERT_EQ(stats().GetActivePowerups().size(), 2u);
    stats().UpdatePowerupTimes(0.02f);
    ASSERT_EQ(stats().GetActivePowerups().size(), 1u);
    EXPECT_EQ(stats().GetActivePowerups()[0].type, PropType::coinmagnet);
}

TEST_F(GameStatsTest, ClearingThePowerUpsEmptiesTheListAndBreaksTheStreak) {
    GameStats::profile.powerupDuration = TenSeconds;
    stats().RegisterPowerup(PropType::coinmagnet);
    ClearRecording();
    stats().ClearPowerups();
    EXPECT_TRUE(stats().GetActivePowerups().empty());
    // The streak breaks once, as when an entry expires, but here no new count is reported.
    EXPECT_EQ(Breaks(), 1);
    EXPECT_TRUE(Recorded().empty());
}

TEST_F(GameStatsTest, ScoreAndCoinsReadBackPlainValuesButAreNotStoredPlain) {
    // Takes in zero, a negative number and both ends of the int range, so that a change to the
    // masking which loses a sign or a bit at the limits is caught.
    for (const int v : {0, 1, 250, 123456, -7, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(v);
        stats().SetCoins(v);
        EXPECT_EQ(stats().coins(), v);
        stats().SetCoins(v);
        EXPECT_EQ(stats().coins(), v) << "the same value written twice reads back differently";
        MaskedInt m;
        m.Set(v);
        EXPECT_EQ(m.Get(), v);
        // Zero is left out of the memory search, as four zero bytes could be found in the object
        // without being the stored value.
        if (v != 0) {
            const auto plain = static_cast<uint32_t>(v);
            bool found = false;
            // Compares at every byte offset, not just aligned ones, and the bound keeps the four
            // compared bytes inside the object. The unsigned copy has the same bits as the int, so
            // negative values can be searched for too.
            for (size_t i = 0; i + sizeof plain <= sizeof m; ++i)
                found =
                    found || std::memcmp(reinterpret_cast<const char*>(&m) + i, &plain, sizeof plain) == 0;
            EXPECT_FALSE(found) << "the plain value is in memory";
        }
    }
    SetMultiplier(7);
    stats().meters = 1000.0f;
    stats().CalculateScore();
    EXPECT_EQ(stats().score(), 7000);
}

// Timers in the running game, where the run controller's modes and the helmet take part.
class GameStatsInGame : public game_test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // A fatal failure in the base set-up leaves only that function, so it has to be checked
        // here before going on with a game that may not have started.
        if (HasFatalFailure()) return;
        GameStats::profile.powerupDuration = TenSeconds;
    }
    void TearDown() override {
        GameStats::profile = GameStatsProfileHooks{};
        GameFixture::TearDown();
    }
    // The times left of the entries of these types, or -1000 for a type not in the list.
    [[nodiscard]] std::vector<float> TimesLeft(std::initializer_list<PropType> types) const {
        std::vector<float> out;
        for (PropType t : types) {
            // Live entries can have a time below 0, such as a jetpack at -2 or a helmet in its
            // cool-down, so the mark for a missing entry has to lie far below those.
            float left = -1000.0f;
            for (const ActiveProp& p : GameStats::Instance().GetActivePowerups())
                if (p.type == t) left = p.timeLeft;
            out.push_back(left);
        }
        return out;
    }
};

// Each entry starts at 10 and the update takes 4 seconds, so 6 means the timer ran and 10 means it
// was frozen. The magnet and the jetpack's own entry run in all three modes, while helmet, super
// shoes and double jump run only in the running row.
TEST_F(GameStatsInGame, JetpackAndSpringJumpFreezeTheHelmetAndSuperShoesTimers) {
    StartRunningSettled();
    GameStats& s = GameStats::Instance();
    const struct {
        const char* what;
        CharacterState* mode;
        std::vector<float> after;  // helmet, supershoes, doubleJump, coinmagnet, flypack
    } cases[] = {
        {"running", running, {6, 6, 6, 6, 6}},
        {"jetpack", game->flypack, {10, 10, 10, 6, 6}},
        {"spring jump", game->springJump, {10, 10, 10, 6, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.mode, nullptr);
        // The rows share one game and one statistics object, so the entries of the row before are
        // removed first.
        s.ClearPowerups();
        for (PropType t : {PropType::helmet, PropType::supershoes, PropType::doubleJump, PropType::coinmagnet,
                           PropType::flypack})
            s.RegisterPowerup(t);
        // The mode is put in place directly, without entering it, and no frame is stepped before
        // it is set back to running below. Only the timer update sees it.
        game->characterState = c.mode;
        s.UpdatePowerupTimes(4.0f);
        const auto left = TimesLeft({PropType::helmet, PropType::supershoes, PropType::doubleJump,
                                     PropType::coinmagnet, PropType::flypack});
        for (size_t i = 0; i < left.size(); ++i) EXPECT_FLOAT_EQ(left[i], c.after[i]) << "entry " << i;
        game->characterState = running;
    }
}

TEST_F(GameStatsInGame, TheJetpacksEntryOutlivesItsTimeOnlyWhileFlying) {
    StartRunningSettled();
    GameStats& s = GameStats::Instance();
    s.ClearPowerups();
    s.RegisterPowerup(PropType::flypack);
    game->characterState = game->flypack;
    // Two seconds more than the entry has: 10 - 12 = -2. Any other entry without a cool-down would
    // be removed here.
    s.UpdatePowerupTimes(12.0f);
    EXPECT_FLOAT_EQ(TimesLeft({PropType::flypack})[0], -2.0f) << "the flight is still on";
    // Spring jump freezes the same timers as the jetpack does, but it does not hold the jetpack's
    // entry, so the overdue entry goes on the next update.
    game->characterState = game->springJump;
    s.UpdatePowerupTimes(0.01f);
    EXPECT_EQ(TimesLeft({PropType::flypack})[0], -1000.0f);
    game->characterState = running;
}

TEST_F(GameStatsInGame, AJumperHelmetFreezesTheSuperShoes) {
    StartRunningSettled();
    GameStats& s = GameStats::Instance();
    Helmet& helmet = game->Attachment().helmet();
    s.ClearPowerups();
    s.RegisterPowerup(PropType::supershoes);
    helmet.isActive = true;
    helmet.isJumper = true;
    s.UpdatePowerupTimes(3.0f);
    EXPECT_FLOAT_EQ(TimesLeft({PropType::supershoes})[0], 10.0f);
    // The helmet stays active and only this flag changes, so an active helmet alone does not
    // freeze the shoes. The same 3 seconds now take them from 10 to 7.
    helmet.isJumper = false;
    s.UpdatePowerupTimes(3.0f);
    EXPECT_FLOAT_EQ(TimesLeft({PropType::supershoes})[0], 7.0f);
    helmet.isActive = false;
}

TEST_F(GameStatsInGame, TheHelmetIsUsableAgainWhenItsCoolDownEnds) {
    StartRunningSettled();
    GameStats& s = GameStats::Instance();
    Helmet& helmet = game->Attachment().helmet();
    s.ClearPowerups();
    s.RegisterPowerup(PropType::helmet);
    helmet.isInCooldown = true;
    // Runs the helmet's full 10 seconds and all but 0.01 of its cool-down in one step. The flag,
    // set by hand above, has to hold until the entry leaves the list and is cleared by that same
    // update.
    s.UpdatePowerupTimes(10.0f + GameStats::helmetWaitForParticlesDelay + GameStats::helmCoolDown - 0.01f);
    EXPECT_TRUE(helmet.isInCooldown);
    EXPECT_EQ(s.GetActivePowerups().size(), 1u);
    s.UpdatePowerupTimes(0.02f);
    EXPECT_FALSE(helmet.isInCooldown);
    EXPECT_TRUE(s.GetActivePowerups().empty());
}

}  // namespace

namespace {

// Booster and character day add 5 each before the doubling: 1 + 5 + 5 = 11 becomes 22, and 4 + 5 =
// 9 becomes 18. The row that starts from 30 shows that the sum is not capped there, as it reaches
// 40.
TEST_F(GameStatsTest, TheRunsBoosterAndCharacterDayRaiseTheMultiplierTheScoreUses) {
    const struct {
        int multiplier;  // from the mission set
        bool booster, characterDay, doubleScore;
        int expected;
    } cases[] = {
        {1, false, false, false, 1}, {1, true, false, false, 6},  {1, false, true, false, 6},
        {1, true, true, false, 11},  {1, true, true, true, 22},   {4, true, false, false, 9},
        {4, false, true, true, 18},  {30, true, true, false, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.multiplier) + (c.booster ? " booster" : "") +
                     (c.characterDay ? " day" : "") + (c.doubleScore ? " doubled" : ""));
        ResetAll();
        SetMultiplier(c.multiplier);
        int notified = 0;
        // Subscribed after SetMultiplier and checked before SetDoubleScore, so only the two flag
        // setters are counted. They notify even when the flag is set to the false it already had.
        PlayerInfo::Instance().onScoreMultiplierChanged.Subscribe([&] { ++notified; });
        stats().SetScoreBoosterActivated(c.booster);
        stats().SetCharacterDayEventActivated(c.characterDay);
        EXPECT_EQ(notified, 2) << "each flag tells the profile's listeners";
        PlayerInfo::Instance().SetDoubleScore(c.doubleScore);
        EXPECT_EQ(PlayerInfo::Instance().scoreMultiplier, c.expected);
        stats().meters = 10.0f;
        stats().CalculateScore();
        EXPECT_EQ(stats().score(), 10 * c.expected);
        stats().AddScoreForPickup(PropType::chest);
        // Ten meters and the chest's 30 points both use the multiplier, which makes 10 + 30 = 40
        // times it.
        EXPECT_EQ(stats().score(), 40 * c.expected);
        PlayerInfo::Instance().SetDoubleScore(false);
    }
}

TEST_F(GameStatsTest, ANewRunDropsTheScoreBooster) {
    SetMultiplier(2);
    stats().SetScoreBoosterActivated(true);
    ASSERT_EQ(PlayerInfo::Instance().scoreMultiplier, 7);
    // Ending the booster takes its 5 away again, 7 back to 2, while the mission set's own
    // multiplier outlives the run.
    stats().Reset();
    EXPECT_FALSE(stats().scoreBoosterActivated());
    EXPECT_EQ(PlayerInfo::Instance().scoreMultiplier, 2);
}

}  // namespace

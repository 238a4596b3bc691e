// The character's notifications turned into the run's counters and stumble reports, on the shipped
// scene's character (in the top menu, where no run state reacts to them).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "character/character.h"
#include "core/game_stats.h"
#include "progression/tasks_manager.h"
#include "tests/app/game_fixture.h"

namespace {

using Counters = std::map<std::string, int>;

// Takes a snapshot of the counters by name. A counter missing from this list is invisible to
// Changed, so a new one has to be added here before a wrong change to it can fail a test.
Counters Read(const GameStats& s) {
    return {{"trackChanges", s.trackChanges},
            {"jumps", s.jumps()},
            {"rolls", s.rolls()},
            {"rollsLeftTrack", s.rollsLeftTrack()},
            {"rollsCenterTrack", s.rollsCenterTrack()},
            {"rollsRightTrack", s.rollsRightTrack()},
            {"jumpsOverTrains", s.jumpsOverTrains()},
            {"dodgeBarrier", s.dodgeBarrier()},
            {"jumpBarrier", s.jumpBarrier()},
            {"jumpHighBarrier", s.jumpHighBarrier()},
            {"trainHit", s.trainHit()},
            {"barrierHit", s.barrierHit()},
            {"movingTrainHit", s.movingTrainHit()},
            {"fallIntoWater", s.fallIntoWater()}};
}

// The counters that changed, with how much.
Counters Changed(const Counters& before, const Counters& after) {
    Counters out;
    // Looking a name up with at() throws if it is missing from the earlier snapshot. Both maps
    // come from Read and so hold the same names.
    for (const auto& [name, value] : after)
        if (value != before.at(name)) out[name] = value - before.at(name);
    return out;
}

class CharacterStatsTest : public game_test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        if (HasFatalFailure()) return;
        // The tests raise the character's notifications by hand. In a run, the run state would
        // react to them as well and could disturb the counts.
        ASSERT_FALSE(game->IsInGame.Value());
        // Switched on before a test raises anything, because the tests read their results from the
        // recorded reports.
        TasksManager::Instance().SetRecording(true);
    }
    // Picks the four bump targets out of the recorded reports, in the order they were made and
    // with duplicates kept. An obstacle that was reported twice, or under two targets, therefore
    // fails the comparison.
    [[nodiscard]] static std::vector<TaskTarget> Bumps() {
        std::vector<TaskTarget> out;
        for (const auto& r : TasksManager::Instance().reports())
            if (r.target == TaskTarget::BumpBush || r.target == TaskTarget::BumpBarrier ||
                r.target == TaskTarget::BumpLightSignal || r.target == TaskTarget::BumpTrain)
                out.push_back(r.target);
        return out;
    }
};

// The name is matched exactly, including its case. Known bushes, barriers and signals have their
// own targets, "side" and "collider" report nothing, and every other name in the table, even the
// empty one, counts as a train. "Bush" with a capital is thus a train bump.
TEST_F(CharacterStatsTest, AStumbleIsReportedByTheExactNameOfWhatWasHit) {
    using T = TaskTarget;
    const struct {
        const char* name;
        std::vector<TaskTarget> reported;
    } cases[] = {
        {"side", {}},
        {"collider", {}},
        {"bush", {T::BumpBush}},
        {"powerbox", {T::BumpBush}},
        {"blocker_standard", {T::BumpBarrier}},
        {"blocker_jump", {T::BumpBarrier}},
        {"blocker_roll", {T::BumpBarrier}},
        {"lightSignal", {T::BumpLightSignal}},
        {"collider stumble", {T::BumpTrain}},
        {"train_middle", {T::BumpTrain}},
        {"Bush", {T::BumpTrain}},
        {"lightsignal", {T::BumpTrain}},
        {"", {T::BumpTrain}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the reports of the previous case. Recording is a setting of the instance, so it
        // has to be switched on again for the new one.
        TasksManager::ResetInstance();
        TasksManager::Instance().SetRecording(true);
        // The kind of stumble and the hit position stay the same in all cases, so the name alone
        // decides the result.
        character->OnStumble(Character_StumbleType::Normal, Character_StumbleHorizontalHit::Center,
                             Character_StumbleVerticalHit::Middle, c.name);
        EXPECT_EQ(Bumps(), c.reported);
    }
}

TEST_F(CharacterStatsTest, CharacterNotificationsCountIntoTheRunsCounters) {
    using OT = Character_ObstacleType;
    using CT = Character_CriticalHitType;
    // A local copy of the fixture's pointer, which the lambdas in the table can capture by value.
    Character* ch = character;
    const struct {
        const char* what;
        std::function<void()> raise;
        // Lists the full set of expected changes: a counter that moves without being named here
        // fails the case, and an empty list means that nothing may move.
        Counters changed;
    } cases[] = {
        {"lane change",
         [ch] { ch->OnChangeTrack(Character_OnChangeTrackDirection::Left); },
         {{"trackChanges", 1}}},
        {"jump", [ch] { ch->OnJump(); }, {{"jumps", 1}}},
        {"roll in the left lane",
         [ch] {
             // The lane has to be set before the notification, since the roll is counted for the
             // lane the character is in at that moment. Lanes run from 0 on the left to 2 on the
             // right.
             ch->trackIndex = 0;
             ch->OnRoll();
         },
         {{"rolls", 1}, {"rollsLeftTrack", 1}}},
        {"roll in the centre lane",
         [ch] {
             ch->trackIndex = 1;
             ch->OnRoll();
         },
         {{"rolls", 1}, {"rollsCenterTrack", 1}}},
        {"roll in the right lane",
         [ch] {
             ch->trackIndex = 2;
             ch->OnRoll();
         },
         {{"rolls", 1}, {"rollsRightTrack", 1}}},
        {"jump over a train", [ch] { ch->OnJumpOverTrain(); }, {{"jumpsOverTrains", 1}}},
        {"passed a high barrier",
         [ch] { ch->OnPassedObstacle(OT::JumpHighBarrier); },
         {{"jumpBarrier", 1}, {"jumpHighBarrier", 1}}},
        {"passed a train", [ch] { ch->OnPassedObstacle(OT::JumpTrain); }, {{"jumpsOverTrains", 1}}},
        {"passed a roll barrier", [ch] { ch->OnPassedObstacle(OT::RollBarrier); }, {{"dodgeBarrier", 1}}},
        {"passed a jump barrier", [ch] { ch->OnPassedObstacle(OT::JumpBarrier); }, {{"jumpBarrier", 1}}},
        {"passed nothing", [ch] { ch->OnPassedObstacle(OT::None); }, {}},
        {"train crash", [ch] { ch->OnCriticalHit(CT::Train); }, {{"trainHit", 1}}},
        {"barrier crash", [ch] { ch->OnCriticalHit(CT::Barrier); }, {{"barrierHit", 1}}},
        {"moving train crash", [ch] { ch->OnCriticalHit(CT::MovingTrain); }, {{"movingTrainHit", 1}}},
        {"fall into water", [ch] { ch->OnCriticalHit(CT::FallIntoWater); }, {{"fallIntoWater", 1}}},
        {"crash of no kind", [ch] { ch->OnCriticalHit(CT::None); }, {}},
    };
    GameStats& stats = GameStats::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The counters are not reset between cases and keep adding up, so each case compares
        // against its own snapshot. This also makes the order of the table irrelevant to the
        // counts.
        const Counters before = Read(stats);
        c.raise();
        EXPECT_EQ(Changed(before, Read(stats)), c.changed);
    }
    // The high barrier, the jump barrier and the roll barrier passed above each count as a dodged barrier.
    int dodged = 0;
    // The reports have been collected since SetUp, over the whole table. Passing a train or
    // nothing must not add to this sum, and neither may the crashes.
    for (const auto& r : TasksManager::Instance().reports())
        if (r.target == TaskTarget::DodgeBarriers) ++dodged;
    EXPECT_EQ(dodged, 3);
}

}  // namespace

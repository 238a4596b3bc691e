#include <gtest/gtest.h>

#include <cmath>

#include "core/revive.h"
#include "core/save_me_manager.h"
#include "platform/collider.h"
#include "platform/log.h"
#include "tests/app/game_fixture.h"

TEST(SaveMeManager, PriceStartsAtTwoEachRunAndDoublesWithEverySaveMe) {
    SaveMeManager::Reset();
    EXPECT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), 1);  // before any run
    SaveMeManager::ResetSaveMeForNewRun();
    int expected = 2;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), expected);
        SaveMeManager::IncrementNumberOfUsedKeys();
        expected *= 2;
    }
    SaveMeManager::ResetSaveMeForNewRun();
    EXPECT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), 2);
    // A price below one becomes two.
    SaveMeManager::_numberOfUsedKeysInCurrentRun = 0;
    SaveMeManager::IncrementNumberOfUsedKeys();
    EXPECT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), 2);
    SaveMeManager::Reset();
}

class ReviveSequence : public game_test::GameFixture {
  protected:
    ReviveSequence() { withTrack = true; }  // the revive clears the real track's obstacles
    // Obstacle colliders standing on the track (not parked below it) whose front lies between z0 and z1.
    static int Standing(float z0, float z1) {
        static const char* const kObstacleTags[] = {"HitTrain",    "HitMovingTrain", "JumpTrain",
                                                    "RollBarrier", "JumpBarrier",    "JumpHighBarrier"};
        int n = 0;
        for (Collider* c : Collider::All()) {
            if (!c->gameObject().activeInHierarchy()) continue;
            bool obstacle = false;
            for (const char* tag : kObstacleTags) obstacle = obstacle || c->gameObject().tag == tag;
            const Bounds b = c->bounds();
            if (obstacle && b.max().y > -500.0f && b.min().z > z0 && b.min().z < z1) ++n;
        }
        return n;
    }
};

TEST_F(ReviveSequence, HopsHigherOutOfWaterAndClearsMoreAheadAtSpeed) {
    Revive* revive = Revive::Instance();
    ASSERT_NE(revive, nullptr);
    // With the default gravity of 200.
    EXPECT_NEAR(character->CalculateJumpVerticalSpeed(Revive::HopHeight(true)),
                std::sqrt(2.0f * 30.0f * 200.0f), 0.05f);
    EXPECT_NEAR(character->CalculateJumpVerticalSpeed(Revive::HopHeight(false)),
                std::sqrt(2.0f * 15.0f * 200.0f), 0.05f);
    game->currentSpeed = 1.5f * game->speed.min;
    EXPECT_FLOAT_EQ(revive->ClearDistance(), 375.0f);
    // A stumble death drops the current speed to the minimum; the run goes on at its own pace.
    game->currentSpeed = game->speed.min;
    game->currentLevelSpeed = 2.0f * game->speed.min;
    EXPECT_FLOAT_EQ(revive->ClearDistance(), 500.0f);
}

TEST_F(ReviveSequence, ReviveClearsTheObstaclesAheadAndHopsBackIntoTheRun) {
    StartRunningSettled();
    // Past the empty stretch every run starts with, so that there is something ahead to clear.
    ASSERT_TRUE(StepUntil([this] { return character->z > 450.0f; }, 600));
    game->OnCriticalHit(Character_CriticalHitType::Train);
    Step(40);
    ASSERT_TRUE(game->isDead);
    Revive* revive = Revive::Instance();
    const float z = character->z;
    const float clear = revive->ClearDistance();
    ASSERT_GT(Standing(z + 1.0f, z + clear - 1.0f), 0) << "nothing to clear ahead on this seed";
    revive->SendRevive();
    ASSERT_TRUE(StepUntil([this] { return game->IsRunningStateCurrent(); }, 60));
    EXPECT_FALSE(game->isDead);
    Step();
    EXPECT_TRUE(character->IsJumping());
    EXPECT_GT(character->verticalSpeed, 0.0f);
    EXPECT_EQ(Standing(z + 1.0f, z + clear - 1.0f), 0);
    EXPECT_GT(Standing(z + clear + 50.0f, z + 2000.0f), 0) << "obstacles further on stay";
}

TEST_F(ReviveSequence, TheHopAfterAReviveDependsOnTheCrashThatWasSaved) {
    const struct {
        Character_CriticalHitType crash;
        float takeOff;  // with the default gravity of 200
    } cases[] = {{Character_CriticalHitType::FallIntoWater, std::sqrt(2.0f * 30.0f * 200.0f)},
                 {Character_CriticalHitType::Train, std::sqrt(2.0f * 15.0f * 200.0f)},
                 {Character_CriticalHitType::Barrier, std::sqrt(2.0f * 15.0f * 200.0f)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.crash));
        Boot();
        StartRunningSettled();
        Step(60);
        LogCapture log;
        game->OnCriticalHit(c.crash);
        ASSERT_TRUE(StepUntil([this] { return game->isDead && game->canRevive; }, 120));
        Step(60);
        ASSERT_EQ(game->HitType(), c.crash);
        Revive::Instance()->SendRevive();
        ASSERT_TRUE(StepUntil([this] { return game->IsRunningStateCurrent(); }, 60));
        EXPECT_EQ(game->HitType(), Character_CriticalHitType::None) << "the saved crash stays behind";
        Step();
        ASSERT_TRUE(character->IsJumping());
        EXPECT_NEAR(character->verticalSpeed, c.takeOff, 0.05f);
        // The save-me offer opens over the in-run display, which hides its pause button: nothing to report.
        for (const auto& line : log.Lines()) EXPECT_LT(line.level, LogLevel::Warning) << line.text;
    }
}

// The speed curve of a run, on its own and in the running game.
#include <gtest/gtest.h>

#include "core/game.h"
#include "core/save_me_manager.h"
#include "tests/app/game_fixture.h"

TEST(SpeedCurve, RisesLinearlyThenHolds) {
    const Game game;  // the type's own profile: 110 -> 220 over 200 s
    const struct {
        float t, expected;
    } cases[] = {{0.0f, 110.0f},    {50.0f, 137.5f},  {100.0f, 165.0f},
                 {199.0f, 219.45f}, {200.0f, 220.0f}, {500.0f, 220.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(game.Speed(c.t, game.currentSpeedInfo), c.expected, 1e-3f) << "t " << c.t;
}

TEST(SpeedCurve, ARampOfNoLengthIsAtItsEndFromTheStart) {
    for (const float ramp : {0.0f, -5.0f}) {
        Game game;
        game.speed.rampUpDuration = ramp;
        for (const float t : {0.0f, 1.0f, 300.0f})
            EXPECT_EQ(game.Speed(t, game.currentSpeedInfo), 220.0f) << "ramp " << ramp << " t " << t;
    }
}

TEST(SpeedCurve, AlwaysUsesTheBaseProfilesRamp) {
    Game game;
    game.speed.rampUpDuration = 100.0f;
    // A helmet profile whose own ramp is far shorter (and one far longer): only min and max are its own.
    const Game::SpeedInfo shortRamp{200.0f, 400.0f, 10.0f};
    const Game::SpeedInfo longRamp{200.0f, 400.0f, 1000.0f};
    for (const Game::SpeedInfo& info : {shortRamp, longRamp}) {
        EXPECT_FLOAT_EQ(game.Speed(0.0f, info), 200.0f);
        EXPECT_FLOAT_EQ(game.Speed(50.0f, info), 300.0f);
        EXPECT_FLOAT_EQ(game.Speed(100.0f, info), 400.0f);
        EXPECT_FLOAT_EQ(game.Speed(150.0f, info), 400.0f);
    }
}

using SpeedCurveInGame = game_test::GameFixture;

TEST_F(SpeedCurveInGame, FollowsTheRunClockFromTheIntro) {
    StartRunningSettled();
    Step(120);
    const float t = Time::time() - game->internalStartTime;
    EXPECT_NEAR(game->currentLevelSpeed, 110.0f + 110.0f * t / 200.0f, 0.01f);
    EXPECT_FLOAT_EQ(game->currentSpeed, game->currentLevelSpeed) << "the running state runs at the curve";
}

TEST_F(SpeedCurveInGame, StandsStillWhileAPurchaseRunsAndResumesFromWhereItStood) {
    StartRunningSettled();
    Step(60);
    const float speedBefore = game->currentLevelSpeed;
    const float durationBefore = game->GetDuration();
    const float startBefore = game->startTime;

    SaveMeManager::IS_PURCHASE_RUNNING_INGAME = true;
    Step(90);
    EXPECT_FLOAT_EQ(game->currentLevelSpeed, speedBefore) << "the curve advanced during the purchase";
    EXPECT_NEAR(game->GetDuration(), durationBefore, 1e-3f) << "the run clock advanced during the purchase";
    EXPECT_NEAR(game->startTime - startBefore, 90 * game_test::kFrame, 1e-3f);

    SaveMeManager::IS_PURCHASE_RUNNING_INGAME = false;
    Step(60);
    // One second of curve past where it stood (the ramp rises 0.55 per second).
    EXPECT_NEAR(game->currentLevelSpeed, speedBefore + 0.55f, 0.01f);
    EXPECT_NEAR(game->GetDuration(), durationBefore + 1.0f, 1e-3f);
}

// Stumbles in the shipped scene: a first stumble only brings the guard closer, a second one before the
// first has decayed is the stumble death, and the decay ends the stumble whatever the guard's own
// routines do.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "character/character.h"
#include "character/character_camera.h"
#include "character/following_guard.h"
#include "core/game.h"
#include "platform/animation.h"
#include "powerups/flypack.h"
#include "powerups/spring_jump.h"
#include "tests/app/game_fixture.h"

namespace {

using game_test::kFrame;

// Counts the game overs of the booted game and gives the tests one call that makes the character
// stumble. The tests first run past the start stumble, then provoke their own and step game time,
// because both the decay and the death come some time after the call.
class CharacterStumble : public game_test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the next line would use a game that may not have come up.
        if (HasFatalFailure()) return;
        game->OnGameOver.Subscribe([this](GameStats&) { ++gameOvers; });
        guard = FollowingGuard::Instance();
        ASSERT_NE(guard, nullptr);
    }

    // Every run starts stumbling: run until that stumble has decayed, so that the next one is the first.
    void StartRunningPastTheStartStumble() {
        StartRunningSettled();
        // The wait gives up after 600 steps, so a stumble that never decays fails here instead of
        // hanging.
        ASSERT_TRUE(StepUntil([this] { return !character->IsStumbling(); }, 600));
        Step(5);
    }

    void Stumble(const char* name = "blocker_standard") {
        character->HandleStumble(Character_StumbleType::Normal, Character_StumbleHorizontalHit::Center,
                                 Character_StumbleVerticalHit::Middle, name);
    }

    // Steps whole frames covering at least seconds of game time.
    void StepSeconds(float seconds) { Step(static_cast<int>(std::ceil(seconds / kFrame - 1e-3f))); }

    // The stumble ends after the stumble time, and a stumble long after it is a first one again.
    void ExpectDecayed() {
        ASSERT_TRUE(character->IsStumbling());
        // 5.2 s is just past the 5 s stumble time. With the next second, the new stumble comes 6.2
        // s after the old one, and the last 0.5 s outlasts the 0.2 s that a stumble death takes to
        // arrive.
        StepSeconds(5.2f);
        EXPECT_FALSE(character->IsStumbling()) << "the stumble never decayed";
        StepSeconds(1.0f);
        Stumble();
        StepSeconds(0.5f);
        EXPECT_FALSE(game->isDead) << "a stumble long after the last one ended the run";
    }

    FollowingGuard* guard = nullptr;
    int gameOvers = 0;
};

TEST_F(CharacterStumble, EveryRunStartsStumblingAndTheStumbleDecaysAfterFiveSeconds) {
    StartRunning();
    EXPECT_TRUE(character->IsStumbling());
    ASSERT_TRUE(StepUntil([this] { return !character->IsStumbling(); }, 600));
    // With a decay time of 5 s this accepts a run duration from 3.8 to 6.2 s.
    EXPECT_NEAR(game->GetDuration(), character->stumbleDecayTime, 1.2f)
        << "the start stumble began with the intro";
    EXPECT_FALSE(game->isDead);
}

TEST_F(CharacterStumble, AFirstStumbleDoesNotEndTheRunAndDecaysAfterTheStumbleTime) {
    StartRunningPastTheStartStumble();
    // The steps below are chosen around exactly 5 s: 4.95 s must still be stumbling, 5.05 s must
    // not. Another decay time would make both checks meaningless.
    ASSERT_EQ(character->stumbleDecayTime, 5.0f);
    Stumble();
    EXPECT_TRUE(character->IsStumbling());
    StepSeconds(4.95f);
    EXPECT_TRUE(character->IsStumbling()) << "decayed early";
    EXPECT_FALSE(game->isDead);
    StepSeconds(0.1f);
    EXPECT_FALSE(character->IsStumbling()) << "did not decay after the stumble time";
    EXPECT_FALSE(game->isDead);
    EXPECT_TRUE(game->IsRunningStateCurrent());
    EXPECT_EQ(gameOvers, 0);
}

TEST_F(CharacterStumble, ASecondStumbleWithinTheStumbleTimeIsTheStumbleDeath) {
    StartRunningPastTheStartStumble();
    Stumble();
    StepSeconds(1.0f);
    // The speed must be above the minimum beforehand, or the equality after the second stumble
    // would hold without any drop.
    ASSERT_GT(game->currentSpeed, game->speed.min)
        << "the speed curve has not risen; the drop is not visible";
    Stumble();
    EXPECT_EQ(game->currentSpeed, game->speed.min) << "the stumble death first drops to the lowest speed";
    EXPECT_FALSE(game->isDead);
    // 0.2 s later the running state handles it as a crash with a camera shake: Die.
    Step(11);
    EXPECT_FALSE(game->isDead) << "died before 0.2 s";
    EXPECT_EQ(gameOvers, 0);
    // Eleven frames must still fall short of the delay and at most three more must reach it.
    // Stepping stops on the frame of the death, so the shake is looked at while it is fresh.
    StepUntil([this] { return game->isDead; }, 3);
    EXPECT_TRUE(game->isDead);
    EXPECT_EQ(gameOvers, 1);
    EXPECT_FALSE(camera->scheduler().Empty()) << "no camera shake";
    EXPECT_NE(camera->shake, Vector3(0.0f)) << "no camera shake";
    ASSERT_NE(game->characterAnimation, nullptr);
    const AnimationState* stumble = game->characterAnimation->GetState("stumble");
    ASSERT_NE(stumble, nullptr);
    EXPECT_TRUE(stumble->enabled) << "the stumble clip is not playing";
    EXPECT_EQ(game->GetCharacterState(), nullptr);
}

TEST_F(CharacterStumble, TwoStumblesEndTheRunOnlyWithinTheStumbleTime) {
    const struct {
        float apartSeconds;
        bool endsTheRun;
    } cases[] = {{4.9f, true}, {5.1f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.apartSeconds << " s apart");
        Boot();
        if (HasFatalFailure()) return;
        // Each case boots anew, so the count starts from zero and the handler is subscribed again.
        // Exactly one game over is expected, so a handler called twice would show up too.
        gameOvers = 0;
        game->OnGameOver.Subscribe([this](GameStats&) { ++gameOvers; });
        StartRunningPastTheStartStumble();
        if (HasFatalFailure()) return;
        Stumble();
        StepSeconds(c.apartSeconds);
        Stumble();
        StepSeconds(0.5f);
        EXPECT_EQ(game->isDead, c.endsTheRun);
        EXPECT_EQ(gameOvers, c.endsTheRun ? 1 : 0);
    }
}

TEST_F(CharacterStumble, ACatchUpDoesNotLeaveTheCharacterStumbling) {
    StartRunningPastTheStartStumble();
    Stumble();
    Step();
    guard->closeToCharacter = false;  // so that the catch-up runs and stops the guard's routines
    guard->CatchUp();
    ExpectDecayed();
}

TEST_F(CharacterStumble, TheGuardsRestartDoesNotLeaveTheCharacterStumbling) {
    for (const bool close : {true, false}) {
        SCOPED_TRACE(close ? "restart close" : "restart far");
        Boot();
        if (HasFatalFailure()) return;
        // Fetched again after Boot, so that the restart goes to the current guard and not to a
        // pointer kept from the previous round.
        guard = FollowingGuard::Instance();
        StartRunningPastTheStartStumble();
        if (HasFatalFailure()) return;
        Stumble();
        Step();
        guard->Restart(close);
        ExpectDecayed();
    }
}

TEST_F(CharacterStumble, AStumbleInJetpackOrSpringJumpModeIsIgnored) {
    StartRunningPastTheStartStumble();
    int stumbles = 0;
    character->OnStumble.Subscribe([&](Character_StumbleType, Character_StumbleHorizontalHit,
                                       Character_StumbleVerticalHit, const std::string&) { ++stumbles; });
    CharacterState* modes[] = {static_cast<CharacterState*>(game->flypack),
                               static_cast<CharacterState*>(game->springJump)};
    for (CharacterState* mode : modes) {
        ASSERT_NE(mode, nullptr);
        // The mode is set directly and no frame is stepped, so the result depends on
        // HandleStumble's own look at the current state. Neither the event nor the stumbling flag
        // may react.
        game->characterState = mode;
        Stumble();
        EXPECT_EQ(stumbles, 0);
        EXPECT_FALSE(character->IsStumbling());
    }
    game->characterState = running;
}

TEST_F(CharacterStumble, AReviveEndsTheStumbleAtOnce) {
    StartRunningPastTheStartStumble();
    Stumble();
    ASSERT_TRUE(character->IsStumbling());
    // No frame is stepped between the revive and the check, so the stumble has to end within the
    // call itself, not through the decay.
    character->HandleRevive();
    EXPECT_FALSE(character->IsStumbling());
    // A stumble right after the revive is a first stumble again.
    Stumble();
    StepSeconds(0.5f);
    EXPECT_FALSE(game->isDead);
}

}  // namespace

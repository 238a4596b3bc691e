// The run's visual answers in the shipped scene: sparks at a taken coin and a pulse of the counter, a
// burst at a power-up, dust at a stumble, a camera hit over before the save-me offer, speed streaks and a
// wider view at pace, and reduced motion holding the picture still. None of it changes the run.
#include "presentation/run_effects.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/game_stats.h"
#include "platform/ui/ui_label.h"
#include "presentation/helmet_crash_effect.h"
#include "presentation/pickup_particles.h"
#include "profile/accessibility_options.h"
#include "profile/date_time.h"
#include "tests/app/game_fixture.h"
#include "ui/ingame_screen.h"
#include "ui/ui_screen_controller.h"

namespace {

using game_test::kFrame;

class RunEffectsInGame : public game_test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so this stops the
        // rest from working on a game that did not boot.
        if (HasFatalFailure()) return;
        effects = RunEffects::Instance();
        ASSERT_NE(effects, nullptr) << "the shipped scene has no run effects";
        // Live() uses the pool without a check of its own, so a missing pool has to stop the test
        // here.
        ASSERT_NE(effects->pool(), nullptr);
    }
    [[nodiscard]] size_t Live() const { return effects->pool()->liveCount(); }
    // The speed curve at its top (the ramp is a few minutes long; the test skips ahead on it).
    void AtTopSpeed() {
        game->ChangeCurrentSpeed(10000.0f);
        Step(5);
        // A failing ASSERT leaves this helper but not the test that called it; that test goes on,
        // already marked as failed.
        ASSERT_NEAR(game->currentSpeed, game->speed.max, 1.0f);
    }
    // How far the camera object stands from where the follow put it: the picture's own motion.
    [[nodiscard]] float PictureOffset() const {
        // The camera keeps the followed position apart from the object's real one. Shakes and hits
        // show up as the distance between them, and zero means a still picture.
        return glm::length(camera->transform().position() - camera->position);
    }
    void Crash() { game->OnCriticalHit(Character_CriticalHitType::Barrier); }
    [[nodiscard]] static bool SaveMeQueued() {
        // Before there is a screen controller the answer is simply no, so this can be polled on
        // every frame.
        UIScreenController* ui = UIScreenController::Instance();
        return ui && ui->IsPopupAlreadyQueued("SaveMePopup");
    }

    RunEffects* effects = nullptr;
};

TEST_F(RunEffectsInGame, ATakenCoinFlashesAndSparksAndTheCounterPulses) {
    StartRunningSettled();
    UIScreenController* ui = UIScreenController::Instance();
    ASSERT_NE(ui, nullptr);
    IngameScreen* screen = ui->RunScreenOnTop();
    ASSERT_NE(screen, nullptr);
    UILabel* counter = screen->coinCounter();
    ASSERT_NE(counter, nullptr);
    Step(2);
    const Vector2 restScale = counter->scale;
    const size_t before = Live();
    character->CharacterPickupParticleSystem->PickedupCoin(*character);
    // Counted before any step, so the particles must be put out by the pickup call itself.
    EXPECT_GE(Live(), before + 5) << "no flash and sparks at the coin";
    // The pickup call above only stands for the sparks. The counter follows the coin total in the
    // stats, so that is raised by hand.
    GameStats::Instance().SetCoins(GameStats::Instance().coins() + 1);
    float largest = 0.0f;
    for (int f = 0; f < 30; ++f) {
        Step();
        // Keeps the peak as a ratio to the resting size, because the swelling is over by the end
        // of the loop. At a resting scale of 20 the peak would have to pass 23.
        largest = std::max(largest, counter->scale.x / restScale.x);
    }
    EXPECT_GT(largest, 1.15f) << "the counter did not swell";
    // Compared exactly: a pulse that ended slightly off would let the counter grow or shrink coin
    // by coin.
    EXPECT_EQ(counter->scale, restScale) << "the counter did not settle back";
    // The sparks are gone within the second; the pool keeps nothing.
    Step(60);
    // Zero is possible because no streaks are emitted at the opening pace, so the sparks are not
    // mixed with other particles.
    EXPECT_EQ(Live(), 0u);
}

TEST_F(RunEffectsInGame, APowerUpBurstsAndGlowsOnTheRunnerForAMoment) {
    StartRunningSettled();
    Step(60);
    const size_t before = Live();
    character->CharacterPickupParticleSystem->PickedupPowerUp();
    EXPECT_GE(Live(), before + 20) << "no burst";
    // The burst is counted as live particles, while the glow is an emitter that stays active for a
    // time and is counted apart.
    EXPECT_EQ(effects->pool()->activeEmitters(), 1u) << "no glow";
    // The cast drops a part of a frame, and the two extra frames make up for it. A glow of 1.01 s
    // at 0.02 s a frame would give 50.5, cut to 50, and 52 frames are 1.04 s.
    Step(static_cast<int>(RunEffects::kGlowSeconds / kFrame) + 2);
    EXPECT_EQ(effects->pool()->activeEmitters(), 0u) << "the glow outlived its time";
}

TEST_F(RunEffectsInGame, AStumbleRaisesDust) {
    StartRunningSettled();
    Step(60);
    const size_t before = Live();
    character->HandleStumble(Character_StumbleType::Normal, Character_StumbleHorizontalHit::Center,
                             Character_StumbleVerticalHit::Middle, "blocker_standard");
    EXPECT_GE(Live(), before + 10);
}

TEST_F(RunEffectsInGame, ACrashJoltsTheCameraAndTheJoltIsOverBeforeTheSaveMeOffer) {
    StartRunningSettled();
    Step(30);
    const size_t before = Live();
    Crash();
    EXPECT_GT(Live(), before) << "the crash threw nothing up";
    Step();
    EXPECT_GT(glm::length(camera->hitOffset()), 0.2f) << "no camera hit";
    // StepUntil stops as soon as the offer is queued, so the check below looks at the camera in
    // that very frame. The jolt has to be exactly zero by then, not merely small.
    ASSERT_TRUE(StepUntil([] { return SaveMeQueued(); }, 120)) << "no save-me offer";
    EXPECT_EQ(camera->hitOffset(), Vector3(0.0f)) << "the hit still shakes the offer";
}

TEST_F(RunEffectsInGame, WithReducedMotionACrashStillShowsButTheCameraHoldsStill) {
    AccessibilityOptions::SetReducedMotion(true);
    StartRunningSettled();
    Step(30);
    const size_t before = Live();
    Crash();
    EXPECT_GT(Live(), before) << "the crash threw nothing up";
    for (int f = 0; f < 30; ++f) {
        Step();
        // Checked in every frame, since a jolt that came and went would not show at the end.
        ASSERT_LT(PictureOffset(), 1e-4f) << "the picture moved, frame " << f;
    }
}

TEST_F(RunEffectsInGame, TheBoardBreakingThrowsSplintersAndJoltsTheCameraLess) {
    StartRunningSettled();
    Step(30);
    ASSERT_NE(character->helmetCrashParticleSystem, nullptr);
    const size_t before = Live();
    character->helmetCrashParticleSystem->Play();
    EXPECT_GE(Live(), before + 10) << "no splinters";
    Step();
    const float jolt = glm::length(camera->hitOffset());
    EXPECT_GT(jolt, 0.05f);
    // Bounded on both sides: strong enough to be felt, but under 60 percent of the crash's
    // strength, so the two can be told apart.
    EXPECT_LT(jolt, RunEffects::kCrashHit * 0.6f) << "the board's jolt is as hard as a crash";
    EXPECT_FALSE(game->isDead);
}

TEST_F(RunEffectsInGame, AtPaceStreaksPassAndTheViewWidensUnlessMotionIsReduced) {
    StartRunningSettled();
    Step(60);
    EXPECT_EQ(effects->streaksEmitted(), 0) << "streaks at the opening pace";
    EXPECT_LT(camera->speedWidening(), 0.5f);
    AtTopSpeed();
    Step(80);
    EXPECT_GT(effects->streaksEmitted(), 60);
    EXPECT_GT(camera->speedWidening(), 0.9f * CharacterCamera::kSpeedWideningDegrees);
    ASSERT_NE(camera->camera(), nullptr);
    // The widening is worked out by the follow camera but takes effect through the rendering
    // camera, so both must hold the same value.
    EXPECT_EQ(camera->camera()->viewWidening, camera->speedWidening());

    AccessibilityOptions::SetReducedMotion(true);
    Step(40);  // the streaks already out fly past
    // The count only adds up what was emitted and does not fall when streaks fly past, so an
    // unchanged number later means that none were added.
    const int streaks = effects->streaksEmitted();
    // Asks for a shake and a view pulse outright: reduced motion must hold these back too, not
    // just the effects that come from speed.
    camera->Shake();
    camera->FOVGip(0.5f, 1.2f);
    for (int f = 0; f < 40; ++f) {
        Step();
        ASSERT_LT(PictureOffset(), 1e-4f) << "the picture moved, frame " << f;
    }
    EXPECT_EQ(effects->streaksEmitted(), streaks);
    EXPECT_EQ(camera->camera()->viewWidening, 0.0f);
    EXPECT_FALSE(camera->fovGipping) << "a field-of-view pulse ran";

    // And back on: the shake moves the picture again.
    AccessibilityOptions::SetReducedMotion(false);
    camera->Shake();
    Step(3);
    EXPECT_GT(PictureOffset(), 1e-3f);
}

TEST_F(RunEffectsInGame, TheMenuAfterAFastRunHasThePlainView) {
    StartRunningSettled();
    AtTopSpeed();
    Step(80);
    ASSERT_GT(camera->camera()->viewWidening, 1.0f);
    // The run ends and the menu's camera takes over.
    camera->SetEnabled(false);
    EXPECT_EQ(camera->camera()->viewWidening, 0.0f);
    EXPECT_EQ(camera->hitOffset(), Vector3(0.0f));
}

// A whole autopilot session from a fresh profile, its report without the timings.
nlohmann::json SessionReport(bool reducedMotion) {
    // Both sessions must start from the same empty profile; otherwise the second would carry on
    // from what the first one saved.
    game_test::ClearTestDataDir();
    DateTime::SetClockForTests(DateTime::FromCivil(2026, 3, 14, 12));
    Options options;
    options.headless = true;
    options.autoplay = true;
    options.seed = 6;
    options.autopilotSkill = 0.5f;
    options.seconds = 15.0;
    GameApp app(options);
    // An ASSERT cannot be used here, because it returns without a value and this function has to
    // return a report.
    EXPECT_TRUE(app.Boot()) << app.startupError();
    AccessibilityOptions::SetReducedMotion(reducedMotion);
    double fakeWallClock = 0.0;
    // The wall clock is replaced by a counter that moves on by 0.1 ms at each call, so the speed
    // of the machine cannot make the two sessions differ.
    EXPECT_EQ(app.Run(nullptr, [&fakeWallClock] { return fakeWallClock += 1e-4; }), 0);
    nlohmann::json report = nlohmann::json::parse(app.report().ToJson());
    // These fields hold measured times, which would break the comparison without saying anything
    // about the run.
    for (const char* field : {"wallSeconds", "simFrameMicros", "renderFrameMicros", "coldStartMillis"})
        report.erase(field);
    return report;
}

TEST(RunEffectsSession, TheRunIsTheSameWithOrWithoutMotion) {
    game_test::UseEmptyProfileFolder();
    const nlohmann::json full = SessionReport(false);
    const nlohmann::json still = SessionReport(true);
    // Two reports without a single run would be equal as well, so the comparison counts only if
    // something was played.
    ASSERT_FALSE(full["runs"].empty());
    EXPECT_EQ(full, still) << "reduced motion changed the run";
}

}  // namespace

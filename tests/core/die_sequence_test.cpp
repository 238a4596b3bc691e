// The dying routines of the run controller in the shipped scene: the crash, the save-me offer queued half
// a second into the die sequence, the wait that a touch ends early, and the way back to the top menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/game.h"
#include "core/revive.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "progression/tasks_manager.h"
#include "tests/app/game_fixture.h"
#include "ui/ui_screen_controller.h"

namespace {

using game_test::kFrame;

class DieSequence : public game_test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        if (HasFatalFailure()) return;
        game->OnGameOver.Subscribe([this](GameStats&) { ++gameOvers; });
    }

    // A crash into a barrier while running; returns the game clock at the crash.
    float Crash() {
        game->OnCriticalHit(Character_CriticalHitType::Barrier);
        return Time::time();
    }
    [[nodiscard]] static bool SaveMeQueued() {
        UIScreenController* ui = UIScreenController::Instance();
        if (!ui) return false;
        return ui->IsPopupAlreadyQueued("SaveMePopup");
    }

    int gameOvers = 0;
};

TEST_F(DieSequence, TheSaveMeOfferIsQueuedHalfASecondInAndDeclinedBackToTheTopMenu) {
    StartRunningSettled();
    UIScreenController* ui = UIScreenController::Instance();
    ASSERT_NE(ui, nullptr);
    TasksManager::Instance().SetRecording(true);
    const float startTime = game->startTime;
    const float crash = Crash();
    EXPECT_TRUE(game->isDead);
    EXPECT_TRUE(game->canRevive);
    EXPECT_EQ(gameOvers, 1);
    EXPECT_EQ(game->GetCharacterState(), nullptr);
    ASSERT_TRUE(StepUntil([] { return SaveMeQueued(); }, 120)) << "no save-me offer";
    const float queued = Time::time();
    // The die sequence starts once the character is on the ground: at most two frames after the crash.
    EXPECT_GE(queued - crash, 0.5f);
    EXPECT_LE(queued - crash, 0.5f + 2.5f * kFrame);
    int timeDeath = -1;
    for (const auto& r : TasksManager::Instance().reports())
        if (r.target == TaskTarget::TimeDeath) timeDeath = r.magnitude;
    EXPECT_EQ(timeDeath, static_cast<int>(std::floor(queued - startTime)));

    // Declined (the back key on the offer): 0.1 s later the top menu is back.
    ASSERT_TRUE(ui->HandleBackKey());
    ASSERT_TRUE(StepUntil([this] { return game->IsInTopMenu.Value(); }, 60));
    EXPECT_NEAR(Time::time() - queued, 0.1f, 1.5f * kFrame);
    EXPECT_FALSE(game->IsInGame.Value());
    EXPECT_FALSE(game->canRevive);
    EXPECT_FALSE(game->ingameTouchDetection);
    EXPECT_FALSE(ui->IsPopupAlreadyQueued("SaveMePopup"));

    // And a new run starts from there.
    StartRunning();
    EXPECT_FALSE(game->isDead);
    EXPECT_TRUE(game->ingameTouchDetection);
    EXPECT_TRUE(game->IsInGame.Value());
}

TEST_F(DieSequence, ARevivedRunReportsEachSecondSurvivedOnce) {
    StartRunningSettled();
    TasksManager::Instance().SetRecording(true);
    const float startTime = game->startTime;
    Crash();
    ASSERT_TRUE(StepUntil([] { return SaveMeQueued(); }, 120)) << "no save-me offer";
    ASSERT_NE(Revive::Instance(), nullptr);
    UIScreenController::Instance()->ClosePopup();  // the offer taken: the popup goes, the run goes on
    Revive::Instance()->SendRevive();
    ASSERT_TRUE(StepUntil([this] { return game->GetCharacterState() != nullptr && !SaveMeQueued(); }, 600));
    Step(180);  // three more seconds of running
    Crash();
    ASSERT_TRUE(StepUntil([] { return SaveMeQueued(); }, 120)) << "no second save-me offer";
    int reports = 0, survived = 0;
    for (const auto& r : TasksManager::Instance().reports())
        if (r.target == TaskTarget::TimeDeath) {
            ++reports;
            survived += r.magnitude;
        }
    EXPECT_EQ(reports, 2);
    // Both crashes together tell the run's length, not the first part twice.
    EXPECT_EQ(survived, static_cast<int>(std::floor(Time::time() - startTime)));
}

TEST_F(DieSequence, ARunDiesOnceHoweverOftenItIsKilled) {
    StartRunningSettled();
    Crash();
    ASSERT_TRUE(game->isDead);
    // Killed again every frame while it falls and waits: one game over, and the offer still comes.
    ASSERT_TRUE(StepUntil(
        [this] {
            game->Die();
            return SaveMeQueued();
        },
        120))
        << "no save-me offer";
    EXPECT_EQ(gameOvers, 1);
    EXPECT_EQ(game->runsEnded, 1);
    EXPECT_EQ(game->Phase(), RunPhase::SaveMe);
}

TEST_F(DieSequence, TheWaitEndsOnATouchAfterTheOfferOrAfterThreeSeconds) {
    enum class Release { None, Touch, Mouse };
    const struct {
        const char* what;
        Release release;
        float releaseAt;  // seconds after the crash
        float endsAt;     // seconds after the crash the wait ends (plus the frames to reach the ground)
    } cases[] = {
        {"no input", Release::None, 0.0f, 3.0f},
        {"a touch ending 0.6 s after the crash", Release::Touch, 0.6f, 0.6f},
        {"a click released 0.6 s after the crash", Release::Mouse, 0.6f, 0.6f},
        {"a touch ending before the offer", Release::Touch, 0.3f, 3.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Boot();
        if (HasFatalFailure()) return;
        // Without the screen controller no offer can cut the wait short.
        ASSERT_NE(UIScreenController::Instance(), nullptr);
        Scene::Current()->Destroy(UIScreenController::Instance()->gameObject());
        Step();
        SceneSingleton<UIScreenController>::Set(nullptr);  // look it up again: it is gone
        ASSERT_EQ(UIScreenController::Instance(), nullptr);
        StartRunningSettled();
        if (HasFatalFailure()) return;
        const float crash = Crash();
        const Vector2 where(270.0f, 480.0f);
        float ended = -1.0f;
        for (int frame = 1; frame <= 240 && ended < 0.0f; ++frame) {
            const float next = crash + static_cast<float>(frame) * kFrame;
            // The press a few frames before, the release seen by the frame at releaseAt.
            if (c.release != Release::None) {
                const float at = crash + c.releaseAt;
                if (std::fabs(next + 5.0f * kFrame - at) < 0.5f * kFrame) {
                    if (c.release == Release::Touch)
                        Input::FingerDown(0, where);
                    else
                        Input::MouseButton(0, true, where);
                }
                if (std::fabs(next - at) < 0.5f * kFrame) {
                    if (c.release == Release::Touch)
                        Input::FingerUp(0, where);
                    else
                        Input::MouseButton(0, false, where);
                }
            }
            Step();
            if (!game->ingameTouchDetection) ended = Time::time() - crash;
        }
        ASSERT_GT(ended, 0.0f) << "the wait never ended";
        if (c.endsAt < 1.0f)
            EXPECT_NEAR(ended, c.endsAt, 0.5f * kFrame) << "the touch did not end the wait at once";
        else
            EXPECT_NEAR(ended, c.endsAt + 2.0f * kFrame, 1.0f * kFrame);
        EXPECT_TRUE(game->isDead);
        EXPECT_TRUE(game->IsInGame.Value()) << "without the offer the run waits for the save-me decision";
    }
}

TEST_F(DieSequence, ACrashWithNoRunStateIsIgnored) {
    StartRunningSettled();
    game->characterState = nullptr;
    Crash();
    EXPECT_FALSE(game->isDead);
    EXPECT_EQ(gameOvers, 0);
    game->characterState = running;
}

}  // namespace

// A phone's lifecycle during play: the system's background, foreground, low-memory and terminating events,
// built as SDL sends them and handed through the translator the window uses. Going away pauses the run,
// silences it and saves the profile to disk (checked by booting the game again on the same folder); coming
// back shows the pause screen, from which the run goes on.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/audio.h"
#include "platform/sdl/sdl_events.h"
#include "tests/app/game_fixture.h"
#include "ui/pause_screen.h"

namespace {

SDL_Event SystemEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

class Lifecycle : public game_test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        if (HasFatalFailure()) return;
        events.SetGeometry(Screen::width(), Screen::height(), Screen::width(), Screen::height());
    }
    SdlWindowRequest Send(Uint32 type) { return events.Translate(SystemEvent(type)); }
    // Coins the profile has now but no save point has written yet.
    int EarnUnsavedCoins(int amount) {
        PlayerInfo& profile = PlayerInfo::Instance();
        profile.SaveIfDirty();
        profile.AddCoins(amount);
        EXPECT_TRUE(profile.dirty());
        return profile.GetAmountOfCoins();
    }
    // What the disk holds: a new game on the same folder reads it.
    int CoinsOnDiskAfterReboot() {
        Boot();
        return PlayerInfo::Instance().GetAmountOfCoins();
    }

    SdlEventTranslator events;
};

TEST_F(Lifecycle, BackgroundDuringARunPausesSilencesSavesAndComesBackThroughThePauseScreen) {
    StartRunningSettled();
    UIScreenController* ui = UIScreenController::Instance();
    ASSERT_EQ(ui->GetTopScreenName(), "IngameUI");
    const int coins = EarnUnsavedCoins(123);
    // A finger on the screen as the system takes it.
    SDL_Event down{};
    down.type = SDL_FINGERDOWN;
    down.tfinger.touchId = 3;
    down.tfinger.fingerId = 9;
    down.tfinger.x = down.tfinger.y = 0.5f;
    events.Translate(down);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);

    EXPECT_EQ(Send(SDL_APP_WILLENTERBACKGROUND), SdlWindowRequest::Suspend);
    EXPECT_TRUE(events.inBackground());
    EXPECT_TRUE(game->isPaused());
    EXPECT_TRUE(AudioListener::paused());
    EXPECT_FALSE(PlayerInfo::Instance().dirty()) << "saved on the way out";
    EXPECT_EQ(Send(SDL_APP_DIDENTERBACKGROUND), SdlWindowRequest::Suspend);
    Step();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled) << "the finger's release never comes";
    const float meters = GameStats::Instance().meters;
    Step(60);
    EXPECT_EQ(GameStats::Instance().meters, meters) << "the run stands still in the background";

    EXPECT_EQ(Send(SDL_APP_WILLENTERFOREGROUND), SdlWindowRequest::None);
    EXPECT_TRUE(events.inBackground()) << "not shown yet";
    EXPECT_EQ(Send(SDL_APP_DIDENTERFOREGROUND), SdlWindowRequest::Resume);
    EXPECT_FALSE(events.inBackground());
    Step();
    EXPECT_EQ(ui->GetTopScreenName(), "PauseUI");
    EXPECT_TRUE(game->isPaused());
    EXPECT_TRUE(AudioListener::paused()) << "the sound waits for the run";
    auto* pause = dynamic_cast<PauseScreen*>(ui->GetScreenFromCache("PauseUI"));
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(StepUntil([pause] { return !pause->IsWaiting(); }, 120));
    ASSERT_TRUE(UIScreenController::PressButton("ResumeButton"));
    ASSERT_TRUE(StepUntil([this] { return !game->isPaused(); }, 600)) << "the run never resumed";
    EXPECT_FALSE(AudioListener::paused());
    StepUntil([] { return false; }, 30);
    EXPECT_GT(GameStats::Instance().meters, meters) << "running again";

    EXPECT_EQ(CoinsOnDiskAfterReboot(), coins);
}

TEST_F(Lifecycle, TerminatingSavesAndEndsTheGame) {
    StartRunningSettled();
    const int coins = EarnUnsavedCoins(77);
    Send(SDL_APP_TERMINATING);
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_FALSE(PlayerInfo::Instance().dirty());
    EXPECT_EQ(CoinsOnDiskAfterReboot(), coins);
}

TEST_F(Lifecycle, LowMemorySavesWithoutStoppingTheRun) {
    StartRunningSettled();
    const int coins = EarnUnsavedCoins(5);
    EXPECT_EQ(Send(SDL_APP_LOWMEMORY), SdlWindowRequest::None);
    EXPECT_FALSE(PlayerInfo::Instance().dirty());
    EXPECT_FALSE(game->isPaused());
    EXPECT_FALSE(events.inBackground());
    EXPECT_EQ(CoinsOnDiskAfterReboot(), coins);
}

// The frame loop itself: a terminating event raises the quit notification once, and the loop that ends
// after it does not raise it again.
TEST_F(Lifecycle, TheQuitNotificationIsRaisedOncePerSession) {
    int raised = 0;
    Application::OnApplicationQuit.Subscribe([&raised] { ++raised; });
    Send(SDL_APP_TERMINATING);
    EXPECT_EQ(raised, 1);
    Application::NotifyQuitting();
    EXPECT_EQ(raised, 1);
}

}  // namespace

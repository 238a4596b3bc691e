// The windowed frame loop of the real game, on a presenter that draws nothing and a clock that only the
// loop's sleeps move: what it draws, and when it sleeps instead.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/game_app.h"
#include "app/options.h"
#include "core/game.h"
#include "platform/application.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/render_list.h"
#include "platform/time.h"
#include "tests/app/game_fixture.h"
#include "ui/ui_screen_controller.h"

namespace {

class NullRenderer : public IRenderer {
  public:
    long long* renders = nullptr;
    void Render(const RenderList&) override {
        if (renders) ++*renders;
    }
    bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
};

// A 60 Hz display without vsync. Each clock read costs a little time, as frames do.
class FakePresenter : public Presenter {
  public:
    double now = 0.0;
    bool background = false;
    bool away = false;  // the surface is gone (a phone's app in the background)
    long long presents = 0, waits = 0, renders = 0;
    std::function<void()> script;

    double Read() { return now += 2e-6; }
    void PollEvents() override {
        if (script) script();
    }
    void WaitForEvents(double timeoutSeconds) override {
        ++waits;
        now += timeoutSeconds;
    }
    void Sleep(double seconds) override { now += seconds; }
    IRenderer& renderer() override {
        renderer_.renders = &renders;
        return renderer_;
    }
    void Present() override { ++presents; }
    void FinishFrames() override {}
    bool SaveScreenshot(const std::string&) override { return false; }
    [[nodiscard]] int drawableWidth() const override { return 540; }
    [[nodiscard]] int drawableHeight() const override { return 960; }
    bool TakeRedrawRequest() override { return false; }
    [[nodiscard]] bool inBackground() const override { return background; }
    [[nodiscard]] bool suspended() const override { return away; }
    [[nodiscard]] double displayPeriodSeconds() const override { return 1.0 / 60.0; }
    [[nodiscard]] bool vsync() const override { return false; }

  private:
    NullRenderer renderer_;
};

class FrameLoop : public ::testing::Test {
  protected:
    void SetUp() override { game_test::UseEmptyProfileFolder(); }
    void TearDown() override { app_.reset(); }
    void Boot() {
        Options options;
        options.seed = 1;
        // No adverts: the pause's interstitial would count down over the still picture measured here.
        options.adverts = AdvertFill::Never;
        app_ = std::make_unique<GameApp>(options);
        ASSERT_TRUE(app_->Boot(&presenter_)) << app_->startupError();
    }
    FakePresenter presenter_;
    std::unique_ptr<GameApp> app_;
};

// One scripted session: the menu, a run, a pause, the resume count-down, the window in the background and
// back. Each phase checks how many frames were drawn and how the loop waited.
TEST_F(FrameLoop, DrawsAtTheDisplayRateAndSleepsWhileNothingCanChange) {
    Boot();
    enum class Phase { Menu, MenuMeasured, Running, Paused, PausedMeasured, CountingDown, Background, Back };
    Phase phase = Phase::Menu;
    double since = 0.0;
    long long presentsAt = 0, waitsAt = 0;
    uint64_t framesAt = 0;
    bool escapeHeld = false;
    const auto enter = [&](Phase next) {
        phase = next;
        since = presenter_.now;
        presentsAt = presenter_.presents;
        waitsAt = presenter_.waits;
        framesAt = Time::frameCount();
    };
    presenter_.script = [&] {
        Game* game = Game::Instance();
        const double in = presenter_.now - since;
        if (escapeHeld) {
            Input::KeyEvent(Key::Escape, false);
            escapeHeld = false;
        }
        if (presenter_.now > 120.0) {
            ADD_FAILURE() << "the session never got through its phases (stuck in phase "
                          << static_cast<int>(phase) << ")";
            Application::Quit();
        }
        switch (phase) {
            case Phase::Menu:
                if (game && game->IsInTopMenu.Value() && UIScreenController::Instance() &&
                    UIScreenController::Instance()->GetTopScreenName() == "FrontUI")
                    enter(Phase::MenuMeasured);
                break;
            case Phase::MenuMeasured:
                if (in < 3.0) break;
                // The menu's picture moves: drawn every display refresh, never faster.
                EXPECT_LE(presenter_.presents - presentsAt, 181);
                EXPECT_GE(presenter_.presents - presentsAt, 170);
                UIScreenController::PressButton("PlayButton");
                enter(Phase::Running);
                break;
            case Phase::Running:
                if (!game->IsRunningStateCurrent() || in < 2.0) break;
                Input::KeyEvent(Key::Escape, true);
                escapeHeld = true;
                enter(Phase::Paused);
                break;
            case Phase::Paused:
                ASSERT_TRUE(game->isPaused());
                EXPECT_TRUE(AudioListener::paused()) << "the sound plays on in the pause";
                // The pause screen has a moment to come in; then its picture stands still.
                if (in >= 1.0) enter(Phase::PausedMeasured);
                break;
            case Phase::PausedMeasured:
                if (in < 5.0) break;
                EXPECT_LE(presenter_.presents - presentsAt, 2) << "a still paused picture was drawn again";
                EXPECT_GE(presenter_.waits - waitsAt, 80) << "the paused loop did not wait for events";
                // Real-time count-downs still run, a step at a time.
                EXPECT_GE(Time::frameCount() - framesAt, 80u);
                ASSERT_TRUE(UIScreenController::PressButton("ResumeButton"));
                enter(Phase::CountingDown);
                break;
            case Phase::CountingDown:
                if (game->isPaused()) {
                    ASSERT_LT(in, 3.0) << "the resume count-down did not finish";
                    break;
                }
                // 3-2-1 at 1.75 times real time, animated on every refresh.
                EXPECT_NEAR(in, 3.0 / 1.75, 0.1);
                EXPECT_GE(presenter_.presents - presentsAt, 90);
                EXPECT_FALSE(AudioListener::paused()) << "the resumed run is silent";
                presenter_.background = true;
                enter(Phase::Background);
                break;
            case Phase::Background:
                if (in < 0.5) {
                    framesAt = Time::frameCount();
                    break;
                }
                EXPECT_TRUE(AudioListener::paused()) << "a window in the background plays sound";
                if (in < 6.0) break;
                EXPECT_LE(Time::frameCount() - framesAt, 2u) << "the game kept stepping in the background";
                EXPECT_GE(presenter_.waits - waitsAt, 15);
                presenter_.background = false;
                enter(Phase::Back);
                break;
            case Phase::Back:
                if (in < 1.0) break;
                EXPECT_GE(Time::frameCount() - framesAt, 55u)
                    << "the game did not come back from the background";
                // Back in front: sound again, unless losing the focus paused the run.
                EXPECT_EQ(AudioListener::paused(), game->isPaused());
                Application::Quit();
                break;
        }
    };
    EXPECT_EQ(app_->Run(&presenter_, [this] { return presenter_.Read(); }), 0);
    EXPECT_EQ(phase, Phase::Back);
    EXPECT_EQ(app_->report().drawnFrames, presenter_.presents);
}

// A phone's surface is gone while the app is in the background: the loop draws and presents nothing then,
// though the run is still stepped into its pause; back, it draws again.
TEST_F(FrameLoop, NothingIsDrawnWhileTheSurfaceIsGone) {
    Boot();
    long long rendersAt = 0, presentsAt = 0;
    int frames = 0;
    presenter_.script = [&] {
        ++frames;
        if (frames == 30) {
            presenter_.away = presenter_.background = true;
            Application::OnApplicationPause(true);
            rendersAt = presenter_.renders;
            presentsAt = presenter_.presents;
        }
        if (presenter_.away && presenter_.now > 5.0) {
            EXPECT_EQ(presenter_.renders, rendersAt) << "drawn without a surface";
            EXPECT_EQ(presenter_.presents, presentsAt);
            presenter_.away = presenter_.background = false;
            Application::OnApplicationPause(false);
        }
        if (!presenter_.away && presenter_.now > 6.0) Application::Quit();
    };
    EXPECT_EQ(app_->Run(&presenter_, [this] { return presenter_.Read(); }), 0);
    EXPECT_GT(rendersAt, 0);
    EXPECT_GT(presenter_.renders, rendersAt) << "drawn again once back";
}

}  // namespace

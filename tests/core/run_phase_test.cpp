// The run controller's phase through whole sessions of the shipped game, driven by its buttons: every
// change of phase, and the design's flags agreeing with the phase once the routine that sets them ran.
#include "core/run_phase.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/game.h"
#include "platform/log.h"
#include "profile/player_info.h"
#include "tests/app/game_fixture.h"
#include "ui/ui_screen_controller.h"

namespace {

class RunPhaseWalk : public game_test::GameFixture {
  protected:
    struct WalkStep {
        const char* what;
        std::function<void()> act;  // may be empty: the phase comes by itself
        RunPhase phase;
        bool atOnce;  // the action itself changes the phase, before any frame
    };

    void SetUp() override {
        GameFixture::SetUp();
        if (HasFatalFailure()) return;
        ui = UIScreenController::Instance();
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(StepUntil([this] { return ui->GetTopScreenName() == "FrontUI"; }, 120));
        PlayerInfo::Instance().SetAmountOfKeys(100);
    }

    static bool Press(const char* button) { return UIScreenController::PressButton(button); }

    // The phase changes the controller logged since the walk began, as "From -> To".
    [[nodiscard]] std::vector<std::string> Changes() const {
        std::vector<std::string> changes;
        constexpr std::string_view prefix = "Run phase: ";
        for (const auto& line : log_.Lines())
            if (line.text.starts_with(prefix)) changes.push_back(line.text.substr(prefix.size()));
        return changes;
    }

    // The phase is what the controller last logged changing it to: a write that went around the
    // controller's routine setter would not be logged.
    void ExpectPhaseAsLogged(RunPhase before) const {
        const std::vector<std::string> changes = Changes();
        const std::string_view last =
            changes.empty() ? RunPhaseName(before)
                            : std::string_view(changes.back()).substr(changes.back().rfind(' ') + 1);
        EXPECT_EQ(RunPhaseName(game->Phase()), last);
    }

    // The flags say what the phase says, once the frame has run the routine that sets them.
    void ExpectFlagsAgree() const {
        const RunPhase p = game->Phase();
        SCOPED_TRACE(std::string("in ") + std::string(RunPhaseName(p)));
        EXPECT_EQ(IsInRun(p), game->IsInGame.Value());
        EXPECT_EQ(IsAtTopMenu(p), game->IsInTopMenu.Value());
        if (IsInRun(p)) {
            EXPECT_EQ(IsPlaying(p), !game->isDead);
        }
        EXPECT_EQ(game->IsRunningStateCurrent(), p == RunPhase::Running);
    }

    // One frame, with the phase checked against the log and, if the frame left it unchanged, the flags.
    void StepChecked(RunPhase start) {
        const RunPhase before = game->Phase();
        Step();
        ExpectPhaseAsLogged(start);
        if (game->Phase() == before) ExpectFlagsAgree();
    }

    void Walk(const std::vector<WalkStep>& steps, const std::vector<std::string>& expectedChanges) {
        log_.Clear();
        const RunPhase start = game->Phase();
        for (const WalkStep& s : steps) {
            SCOPED_TRACE(s.what);
            if (s.act) s.act();
            if (HasFatalFailure()) return;
            if (s.atOnce) {
                EXPECT_EQ(RunPhaseName(game->Phase()), RunPhaseName(s.phase)) << "not at once";
            }
            for (int frame = 0; frame < 900 && game->Phase() != s.phase; ++frame) StepChecked(start);
            ASSERT_EQ(RunPhaseName(game->Phase()), RunPhaseName(s.phase));
            ExpectPhaseAsLogged(start);
            // A few frames in the phase, for its routine to set the flags that follow it.
            for (int frame = 0; frame < 3 && game->Phase() == s.phase; ++frame) StepChecked(start);
        }
        EXPECT_EQ(Changes(), expectedChanges);
        for (const auto& line : log_.Lines()) EXPECT_EQ(line.level, LogLevel::Info) << line.text;
    }

    // A crash into a train a moment into the running.
    void Crash() {
        for (int i = 0; i < 30; ++i) StepChecked(game->Phase());
        game->OnCriticalHit(Character_CriticalHitType::Train);
    }
    // Waits for the save-me offer, then presses one of its buttons as soon as it answers (the decline is
    // ignored during the offer's first second).
    void Answer(const char* button) {
        ASSERT_TRUE(StepUntil([this] { return ui->GetCurrentPopupName() == "SaveMePopup"; }, 600));
        ASSERT_TRUE(StepUntil([button] { return Press(button); }, 120)) << button;
    }

    UIScreenController* ui = nullptr;
    LogCapture log_;
};

TEST_F(RunPhaseWalk, ThroughASavedCrashADeclinedOneTheGameOverScreenAndBackToTheMenu) {
    Walk(
        {
            {"menu", nullptr, RunPhase::TopMenu, true},
            {"play", [] { ASSERT_TRUE(Press("PlayButton")); }, RunPhase::Intro, true},
            {"intro ends", nullptr, RunPhase::Running, false},
            {"crash", [this] { Crash(); }, RunPhase::Falling, true},
            {"on the ground", nullptr, RunPhase::SaveMe, false},
            // The revive's effects play before the run goes on.
            {"keys paid", [this] { Answer("UseKeysButton"); }, RunPhase::SaveMe, true},
            {"revived", nullptr, RunPhase::Running, false},
            {"second crash", [this] { Crash(); }, RunPhase::Falling, true},
            {"on the ground again", nullptr, RunPhase::SaveMe, false},
            {"declined", [this] { Answer("CancelButton"); }, RunPhase::SaveMe, true},
            {"game over", nullptr, RunPhase::GameOver, false},
            {"menu button",
             [this] {
                 ASSERT_TRUE(StepUntil([this] { return ui->GetTopScreenName() == "GameoverUI"; }, 120));
                 ASSERT_TRUE(Press("MenuButton"));
             },
             RunPhase::TopMenu, true},
        },
        {"TopMenu -> Intro", "Intro -> Running", "Running -> Falling", "Falling -> SaveMe",
         "SaveMe -> Running", "Running -> Falling", "Falling -> SaveMe", "SaveMe -> GameOver",
         "GameOver -> TopMenu"});
    EXPECT_EQ(std::string(ui->GetTopScreenName()), "FrontUI");
    EXPECT_TRUE(game->isDead) << "the menu keeps the last run's crash until the next intro";
}

TEST_F(RunPhaseWalk, PauseLeavesThePhaseAloneAndLeavingThePausedRunIsNoGameOver) {
    Walk(
        {
            {"play", [] { ASSERT_TRUE(Press("PlayButton")); }, RunPhase::Intro, true},
            {"intro ends", nullptr, RunPhase::Running, false},
            {"paused",
             [this] {
                 ASSERT_TRUE(Press("PauseButton"));
                 ASSERT_TRUE(game->isPaused());
             },
             RunPhase::Running, true},
            {"menu from the pause screen", [] { ASSERT_TRUE(Press("MainMenuButton")); }, RunPhase::TopMenu,
             true},
            {"play again", [] { ASSERT_TRUE(Press("PlayButton")); }, RunPhase::Intro, true},
        },
        {"TopMenu -> Intro", "Intro -> Running", "Running -> TopMenu", "TopMenu -> Intro"});
    EXPECT_FALSE(game->isPaused());
}

}  // namespace

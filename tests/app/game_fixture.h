#pragma once
// Boots the real game in-process (the boot scene, then the main scene "Merge") with headless options and
// steps it in fixed frames, for tests of the run controller, the character and the camera against the
// shipped scene. Each test gets a fresh application, and with it a fresh session of the game's statics.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/game_app.h"
#include "app/options.h"
#include "character/character.h"
#include "character/character_camera.h"
#include "character/running.h"
#include "core/game.h"
#include "core/game_stats.h"
#include "core/save_me_manager.h"
#include "platform/application.h"
#include "platform/camera.h"
#include "platform/character_controller.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/time.h"
#include "profile/player_info.h"
#include "progression/tasks_manager.h"
#include "store/brume_sdk_listener.h"
#include "track/track.h"
#include "ui/main_screen.h"
#include "ui/ui_screen_controller.h"

namespace game_test {

constexpr float kFrame = 1.0f / 60.0f;

// A data directory of this test process, so that preferences never land in the repository.
inline const std::string& TestDataDir() {
    static const std::string dir = [] {
        const std::filesystem::path p =
            std::filesystem::temp_directory_path() / ("sidetrack-gametests-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return p.string();
    }();
    return dir;
}

// Every game test starts from a fresh profile, whatever ran before it in this process (the headless
// scenarios run the game binary on the same folder).
inline void ClearTestDataDir() {
    std::error_code ec;
    std::filesystem::remove_all(TestDataDir(), ec);
    std::filesystem::create_directories(TestDataDir(), ec);
}

// Warnings shown and an empty profile folder in use, for a test that boots the game itself. The game's
// statics need nothing: each GameApp, and each test, is a session of its own (platform/session_state.h).
inline void UseEmptyProfileFolder() {
    Log::SetMinimumLevel(LogLevel::Warning);
    ClearTestDataDir();
    Application::SetPersistentDataPath(TestDataDir());
}

class GameFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ClearTestDataDir();
        Boot();
    }
    bool withTrack = false;

    void TearDown() override {
        app_.reset();
        std::error_code ec;
        std::filesystem::remove_all(TestDataDir(), ec);
    }

    // Boots a fresh application (the previous one, if any, is shut down first and takes its session's
    // state with it).
    void Boot(uint32_t seed = 1) {
        app_.reset();
        Log::SetMinimumLevel(LogLevel::Warning);
        std::filesystem::create_directories(TestDataDir());
        Application::SetPersistentDataPath(TestDataDir());
        Options options;
        options.headless = true;
        options.seed = seed;
        // Most game tests place their own obstacles; a test that wants the real track sets withTrack. Set
        // for this session only: closing it lays pieces again.
        Track::layPieces = withTrack;
        app_ = std::make_unique<GameApp>(options);
        ASSERT_TRUE(app_->Boot()) << app_->startupError();
        ASSERT_TRUE(StepUntil([] { return Game::Instance() && Game::Instance()->IsInTopMenu.Value(); }, 120))
            << "the top menu did not come up";
        game = Game::Instance();
        character = game->character;
        running = game->running;
        camera = game->characterCamera;
        ASSERT_NE(character, nullptr);
        ASSERT_NE(running, nullptr);
        ASSERT_NE(camera, nullptr);
    }

    // One frame of the whole game loop (input latched, clock advanced, scene stepped).
    void Step(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) app_->Step(dt);
    }

    // Steps until the condition holds (checked before each frame); false if it never did.
    bool StepUntil(const std::function<bool()>& done, int maxFrames, float dt = kFrame) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            app_->Step(dt);
        }
        return done();
    }

    // From the top menu through the intro until the running state's routine is the current routine. The
    // run starts as the play button starts it: the run, then the in-run screen on top.
    void StartRunning() {
        game->StartNewRun(false);
        if (UIScreenController* ui = UIScreenController::Instance()) ui->PushScreen("IngameUI");
        ASSERT_TRUE(StepUntil([this] { return game->IsRunningStateCurrent(); }, 600))
            << "the run never began";
    }

    // Runs until the character stands on the ground and its last stumble of the start has decayed, so that
    // no accidental stumble kills the run.
    void StartRunningSettled() {
        StartRunning();
        ASSERT_TRUE(
            StepUntil([this] { return controller()->isGrounded() && character->IsGrounded.Value(); }, 120));
    }

    [[nodiscard]] CharacterController* controller() const { return Game::Charactercontroller(); }
    [[nodiscard]] float Height() const { return character->transform().position().y; }

    std::unique_ptr<GameApp> app_;
    Game* game = nullptr;
    Character* character = nullptr;
    Running* running = nullptr;
    CharacterCamera* camera = nullptr;
};

}  // namespace game_test

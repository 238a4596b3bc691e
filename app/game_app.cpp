#include "app/game_app.h"

#include <cstdio>
#include <chrono>
#include <exception>
#include <thread>

#include "app/alloc_stats.h"
#include "app/autopilot.h"
#include "app/input_recording.h"
#include "app/required_content.h"
#include "character/character.h"
#include "core/game.h"
#include "core/game_stats.h"
#include "core/revive.h"
#include "platform/application.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/render_list.h"
#include "platform/rendering.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"
#include "platform/time.h"
#include "ui/game_over_screen.h"
#include "ui/ui_screen_controller.h"

struct GameApp::AutopilotHolder {
    AutopilotHolder(float skill, uint32_t seed) : pilot(skill, seed) {}
    Autopilot pilot;
};

GameApp::GameApp(Options options) : options_(std::move(options)) {}
GameApp::~GameApp() = default;

bool GameApp::Boot() {
    RegisterGameComponents();
    routine_pool::Prewarm();
    Random::Seed(options_.seed.value_or(1));
    Application::SetHeadless(options_.headless);
    Time::Reset();
    Input::Reset();
    Screen::SetSize(options_.width, options_.height);
    if (auto missing = CheckRequiredContent()) {
        startupError_ = *missing;
        Log::Error("Start-up failed: " + *missing);
        return false;
    }
    scene_ = std::make_unique<Scene>("Boot");
    scene_->SetContactStep(&Physics::ContactStep);
    try {
        if (!SceneLoader::LoadInto(*scene_, "scenes/Boot")) {
            startupError_ = "The game's start-up scene could not be read (see the log).";
            return false;
        }
    } catch (const std::exception& e) {
        startupError_ = e.what();
        Log::Error(std::string("Start-up failed: ") + e.what());
        return false;
    }
    if (options_.replayPath) {
        replay_ = std::make_unique<InputRecording>();
        if (!replay_->Load(*options_.replayPath)) {
            startupError_ = "The input recording '" + *options_.replayPath + "' cannot be replayed (see the log).";
            return false;
        }
    }
    if (options_.recordPath) recording_ = std::make_unique<InputRecording>();
    if (options_.autoplay || options_.screenshotPath) {
        autopilot_ = std::make_unique<AutopilotHolder>(options_.autopilotSkill, options_.seed.value_or(1));
        autopilot_->pilot.SetPayKeys(options_.payKeys);
    }
    return true;
}

void GameApp::HookRuns() {
    Game* game = Game::Instance();
    if (hooked_ || !game) return;
    hooked_ = true;
    if (game->debugFreeCoinsKey != options_.debugFreeCoins) game->debugFreeCoinsKey = options_.debugFreeCoins;
    Game::OnGameStarted.Subscribe([this] {
        report_.runs.push_back(RunRecord{});
        runOpen_ = true;
        runStartGameTime_ = Time::time();
    });
    if (Revive* revive = Revive::Instance())
        revive->OnRevive.Subscribe([this] {
            if (report_.runs.empty()) return;
            ++report_.runs.back().revives;
            runOpen_ = true;  // the same run goes on
        });
    game->OnGameOver.Subscribe([this](GameStats& stats) {
        if (!runOpen_ || report_.runs.empty()) return;
        RunRecord& r = report_.runs.back();
        r.meters = stats.meters;
        r.score = stats.score();
        r.coins = stats.coins();
        r.durationSeconds = stats.duration;
        // The controller records the crash type before it ends the run (this handler may run first); a
        // run that ends without one ended on a second stumble.
        const Character_CriticalHitType hit = Game::Instance() ? Game::Instance()->HitType() : Character_CriticalHitType::None;
        r.endReason = hit != Character_CriticalHitType::None ? CriticalHitTypeName(hit) : "Stumble";
        runOpen_ = false;
    });
}

void GameApp::Step(float frameSeconds) {
    FeedPlayers();
    Simulate(frameSeconds);
}

void GameApp::FeedPlayers() {
    if (replay_) replay_->Replay(stepIndex_);
    if (autopilot_) autopilot_->pilot.Feed();
    if (recording_) recording_->Capture(stepIndex_);
    ++stepIndex_;
}

void GameApp::Simulate(float frameSeconds) {
    Input::BeginFrame();
    Time::Advance(frameSeconds);
    scene_->Frame();
    HookRuns();
    NotePayouts();
}

void GameApp::NotePayouts() {
    UIScreenController* ui = UIScreenController::Instance();
    auto* over = ui ? dynamic_cast<GameOverScreen*>(ui->GetScreenFromCache("GameoverUI")) : nullptr;
    if (!over || over->payouts() == seenPayouts_) return;
    seenPayouts_ = over->payouts();
    ++runsFinished_;
    if (!report_.runs.empty()) report_.runs.back().coinsPaid = over->lastPayout();
}

bool GameApp::DriveToShotScene(long long frame) {
    const std::string& target = *options_.shotScene;
    Game* game = Game::Instance();
    UIScreenController* ui = UIScreenController::Instance();
    if (!game || !ui) return false;
    const std::string_view popup = ui->GetCurrentPopupName();
    const std::string_view top = ui->GetTopScreenName();
    const bool there = popup == target || (popup.empty() && top == target);
    if (there && shotReachedFrame_ < 0) shotReachedFrame_ = frame;
    // A moment to let tweens and count-ups settle; then the picture, of the target while it is shown.
    if (shotReachedFrame_ >= 0 && frame >= std::max<long long>(options_.frames, shotReachedFrame_ + 100) && there)
        return true;
    if (shotReachedFrame_ >= 0) return frame > options_.frames + 6000;
    if (target == "FrontUI") return false;
    const bool inRun = target == "IngameUI" || target == "PauseUI" || target == "SaveMePopup" || target == "GameoverUI";
    if (!inRun) {
        // Any other screen or popup is opened from the menu by its name; one without a template leaves the
        // menu on the picture (the controller logs it).
        if (top == "FrontUI" && game->IsInTopMenu.Value() && ++shotRunFrames_ == 30) {
            if (Resources::ResolvePath("ui/popups/" + target))
                ui->QueuePopup(target);
            else {
                ui->PushScreen(target);
                if (ui->GetTopScreenName() != target) return true;
            }
        }
        return frame > options_.frames + 6000;
    }
    if (top == "FrontUI" && popup.empty() && game->IsInTopMenu.Value()) UIScreenController::PressButton("PlayButton");
    if (target == "PauseUI" && game->IsRunningStateCurrent() && ++shotRunFrames_ == 150)
        UIScreenController::PressButton("PauseButton");
    const bool crash = target == "SaveMePopup" || target == "GameoverUI";
    if (crash && game->IsRunningStateCurrent() && ++shotRunFrames_ == 150)
        game->OnCriticalHit(Character_CriticalHitType::Train);  // a crash staged for the picture
    if (target == "GameoverUI" && popup == "SaveMePopup") UIScreenController::PressButton("CancelButton");
    return frame > options_.frames + 6000;  // never reached: show what there is
}

int GameApp::Run(Presenter* presenter, std::function<double()> clockSeconds) {
    clock_ = std::move(clockSeconds);
    const double wallStart = clock_();
    const bool headless = presenter == nullptr;
    const bool screenshot = options_.screenshotPath.has_value();
    RenderList list;
    list.items.reserve(4096);
    list.rects.reserve(64);
    list.texts.reserve(64);
    list.textArena.reserve(4096);
    double last = clock_();
    long long frame = 0;
    bool pressedPlayForShot = false;
    while (!Application::quitRequested()) {
        if (presenter) presenter->PollEvents();
        if (Application::quitRequested()) break;
        float dt = 1.0f / 60.0f;
        if (!headless && !screenshot) {
            const double now = clock_();
            // Real frame time, bounded so that a stall (a dragged window, a breakpoint) is not one huge step.
            dt = static_cast<float>(std::min(std::max(now - last, 0.0), 0.1));
            last = now;
        }
        Game* game = Game::Instance();
        const bool steadyBefore = game && game->IsRunningStateCurrent() && Time::time() - runStartGameTime_ >= 5.0f;
        FeedPlayers();
        const std::size_t allocBefore = AllocStats::Count();
        const double t0 = clock_();
        Simulate(dt);
        const double t1 = clock_();
        game = Game::Instance();
        const bool steadyAfter = game && game->IsRunningStateCurrent();
        if (steadyBefore && steadyAfter) {
            report_.steadyFrameAllocations += AllocStats::Count() - allocBefore;
            ++report_.steadyFrames;
        }
        report_.AddFrame((t1 - t0) * 1e6);
        ++frame;
        report_.frames = frame;
        report_.gameSeconds += dt * Time::timeScale();
        const bool menuUp = game && game->IsInTopMenu.Value();

        bool shotReady = screenshot && !options_.shotScene && frame >= options_.frames;
        if (screenshot && options_.shotScene) {
            // The in-run picture needs a player who steers; the others stage their own crash.
            if (!options_.autoplay && *options_.shotScene != "IngameUI") autopilot_.reset();
            shotReady = DriveToShotScene(frame);
        } else if (screenshot && !pressedPlayForShot && game && game->IsInTopMenu.Value() && !options_.autoplay) {
            // A screenshot shows the run: press Play once the menu is up, and let the autopilot steer so
            // that the picture shows the track ahead rather than a crash.
            pressedPlayForShot = true;
            UIScreenController::PressButton("PlayButton");
        }

        if (presenter) {
            if (Camera* cam = Camera::main()) {
                const double r0 = clock_();
                const std::size_t renderAllocBefore = AllocStats::Count();
                CollectRenderList(*cam, list);
                presenter->renderer().Render(list);
                if (steadyBefore && steadyAfter)
                    report_.steadyRenderAllocations += AllocStats::Count() - renderAllocBefore;
                if (!screenshot) presenter->Present();
                const double r1 = clock_();
                if (report_.renderMicros.size() < (1u << 16)) report_.renderMicros.push_back(static_cast<float>((r1 - r0) * 1e6));
                if (report_.coldStartMillis < 0.0 && menuUp)
                    report_.coldStartMillis = r1 * 1e3;  // the clock counts from the start of main
            }
        }
        if (shotReady) {
            const bool ok = presenter && presenter->SaveScreenshot(*options_.screenshotPath);
            if (!ok) Log::Error("Could not write the screenshot " + *options_.screenshotPath);
            FinishReport();
            report_.wallSeconds = clock_() - wallStart;
            return ok ? 0 : 1;
        }
        if (!headless && !screenshot) {
            // With vsync the swap already paces us; without it (some drivers ignore it) hold to 60 fps.
            const double target = 1.0 / 60.0;
            const double spent = clock_() - last;
            if (spent < target * 0.9) std::this_thread::sleep_for(std::chrono::duration<double>(target - spent));
        }
        if (options_.seconds && report_.gameSeconds >= *options_.seconds - 1e-6) break;
        // A run counts once it has reached the game-over screen and paid its coins.
        if (options_.runs && runsFinished_ >= *options_.runs) break;
    }
    FinishReport();
    report_.wallSeconds = clock_() - wallStart;
    Application::OnApplicationQuit();
    return 0;
}

void GameApp::FinishReport() {
    if (recording_ && options_.recordPath && !recording_->Save(*options_.recordPath))
        Log::Error("Could not write the input recording " + *options_.recordPath);
    if (!runOpen_ || report_.runs.empty()) return;
    RunRecord& r = report_.runs.back();
    GameStats& stats = GameStats::Instance();
    r.meters = stats.meters;
    r.score = stats.score();
    r.coins = stats.coins();
    r.durationSeconds = Time::time() - runStartGameTime_;
    r.endReason = "running";
}

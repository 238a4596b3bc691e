#include "app/game_app.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "app/alloc_stats.h"
#include "app/autopilot.h"
#include "app/frame_pacer.h"
#include "app/input_recording.h"
#include "app/required_content.h"
#include "catalogues/characters.h"
#include "character/character.h"
#include "core/game.h"
#include "core/game_stats.h"
#include "core/revive.h"
#include "platform/adverts.h"
#include "platform/application.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/render_list.h"
#include "platform/rendering.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"
#include "platform/session_state.h"
#include "platform/time.h"
#include "powerups/character_attachment_collection.h"
#include "powerups/coin_magnet.h"
#include "powerups/helmet.h"
#include "presentation/pickup_particles.h"
#include "profile/player_info.h"
#include "progression/daily_landing_awards.h"
#include "progression/daily_word.h"
#include "progression/free_reward_manager.h"
#include "progression/reward_manager.h"
#include "progression/tasks_manager.h"
#include "store/brume_sdk.h"
#include "store/local_ranking_service.h"
#include "store/purchase_handler.h"
#include "store/reward_ids.h"
#include "track/track.h"
#include "ui/game_over_screen.h"
#include "ui/main_screen.h"
#include "ui/ui_screen_controller.h"

namespace {
// The profile's current character as the catalogue names it, and its outfit; a value that names no
// character of the catalogue (a damaged save) is reported as it stands.
void NoteCharacter(RunRecord& r) {
    const PlayerInfo& profile = PlayerInfo::Instance();
    const int current = profile.GetCurrentCharacter();
    const auto type = static_cast<Characters::CharacterType>(current);
    const bool known = current >= 0 && current < static_cast<int>(Characters::CharacterType::none) &&
                       Characters::Find(type) != nullptr;
    r.character = known ? std::string(EnumName(type)) : "#" + std::to_string(current);
    r.outfit = profile.GetCurrentThemeIndex();
}

// What the run took, by kind, from the run's statistics (kinds never taken are left out).
void NotePickups(RunRecord& r, const GameStats& stats) {
    const std::pair<const char*, int> taken[] = {
        {"coinmagnet", stats.coinMagnetsPickups()},
        {"doubleMultiplier", stats.doubleMultiplierPickups()},
        {"supershoes", stats.superShoesPickups()},
        {"flypack", stats.flypackPickups()},
        {"springJump", stats.powerJumperPickups()},
        {"key", stats.saveMeSymbolPickup()},
        {"chest", stats.chestPickups()},
        {"superchest", stats.superChestPickups()},
        {"letter", stats.letterPickups()},
    };
    r.pickups.clear();
    for (const auto& [kind, count] : taken)
        if (count > 0) r.pickups[kind] = count;
}
}  // namespace

struct GameApp::AutopilotHolder {
    AutopilotHolder(float skill, uint32_t seed) : pilot(skill, seed) {}
    Autopilot pilot;
};

// The application is the session: every static of the game (SessionStatic) belongs to it from here.
GameApp::GameApp(Options options) : options_(std::move(options)) {
    SessionState::Open();
}

// What holds on to the scene goes first, then the scene (its components unsubscribe and leave the
// statics' lists), then the session puts every static back, so that the next GameApp in this process
// starts as a new process would.
GameApp::~GameApp() {
    Application::OnApplicationPause.Unsubscribe(this);
    autopilot_.reset();
    replay_.reset();
    recording_.reset();
    scene_.reset();
    SessionState::Close();
}

bool GameApp::Boot(const Presenter* presenter) {
    RegisterGameComponents();
    routine_pool::Prewarm();
    Random::Seed(options_.seed.value_or(1));
    if (options_.rankingReply)
        LocalRankingService::configuredReply = *LocalRankingService::ReplyNamed(*options_.rankingReply);
    // The built-in advert service: headless sessions get none unless asked, so that their seeded runs
    // stay as they were; desktop play gets every advert it asks for, so that each offer on screen works.
    DesktopAdverts::Settings adverts;
    adverts.fill = options_.adverts.value_or(options_.headless ? AdvertFill::Never : AdvertFill::Always);
    Adverts::UseDesktop(adverts);
    if (options_.headless && options_.autoplay) {
        static SessionStatic<DateTime> giftClockStart;
        giftClockStart = DateTime::Now();
        MainScreen::giftClock = [] {
            return static_cast<const DateTime&>(giftClockStart).AddSeconds(Time::unscaledTime());
        };
    }
    Application::SetHeadless(options_.headless);
    // A headless session's daily word comes from a day fixed by its seed, so that it replays exactly.
    if (options_.headless) DailyWord::sessionDate = DailyWord::SessionDateForSeed(options_.seed.value_or(1));
    Time::Reset();
    Input::Reset();
    if (presenter)
        Screen::SetSize(presenter->drawableWidth(), presenter->drawableHeight());
    else
        Screen::SetSize(options_.width, options_.height);
    // A phone reports its notch and corners; here they are what the options simulate (none by default).
    Screen::SetSafeAreaInsets(
        {options_.safeArea[0], options_.safeArea[1], options_.safeArea[2], options_.safeArea[3]});
    if (auto missing = CheckRequiredContent()) {
        startupError_ = *missing;
        Log::Error("Start-up failed: " + *missing);
        return false;
    }
    // Sound is optional: without its folder, or without a device, the game plays on silently.
    Audio::LoadClips();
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
            startupError_ =
                "The input recording '" + *options_.replayPath + "' cannot be replayed (see the log).";
            return false;
        }
    }
    // A game in the background is silent; coming back, the sound waits for a paused run's resume.
    Application::OnApplicationPause.SubscribeOnce(this, [this](bool background) {
        audioInBackground_ = background;
        const Game* g = Game::Instance();
        AudioListener::SetPaused(audioInBackground_ || (g && g->isPaused()));
    });
    if (options_.recordPath) recording_ = std::make_unique<InputRecording>();
    if (options_.autoplay || options_.screenshotPath) {
        autopilot_ = std::make_unique<AutopilotHolder>(options_.autopilotSkill, options_.seed.value_or(1));
        autopilot_->pilot.SetPayKeys(options_.payKeys);
        autopilot_->pilot.SetUseOwnedPowerups(!options_.keepPowerups);
    }
    return true;
}

void GameApp::HookRuns() {
    Game* game = Game::Instance();
    if (hooked_ || !game) return;
    hooked_ = true;
    if (game->debugFreeCoinsKey != options_.debugFreeCoins) game->debugFreeCoinsKey = options_.debugFreeCoins;
    ListenToMissions();
    RewardManager::onRewardPayedOut.SubscribeOnce(
        this, [this](const CelebrationReward& paid) { NoteBoxPayout(paid); });
    Game::OnGameStarted.Subscribe([this] {
        ListenToMissions();
        report_.runs.push_back(RunRecord{});
        NoteCharacter(report_.runs.back());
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
        const Character_CriticalHitType hit =
            Game::Instance() ? Game::Instance()->HitType() : Character_CriticalHitType::None;
        r.endReason = hit != Character_CriticalHitType::None ? CriticalHitTypeName(hit) : "Stumble";
        NotePickups(r, stats);
        runOpen_ = false;
    });
}

void GameApp::ListenToMissions() {
    // Held once, under this application's key; renewed as each run starts, so that a mission manager made
    // anew since (tests reset it) is heard as well.
    TasksManager::Instance().onTaskComplete.SubscribeOnce(
        this, [this](const std::string&) { ++report_.missionsCompleted; });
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
    NotePhases();
    NotePayouts();
}

void GameApp::NoteBoxPayout(const CelebrationReward& paid) {
    const bool box = paid.origin == CelebrationRewardOrigin::Chest ||
                     paid.origin == CelebrationRewardOrigin::SuperChest ||
                     paid.origin == CelebrationRewardOrigin::ChestMini;
    if (!box) return;
    ++report_.boxesOpened;
    switch (paid.rewardType) {
        case CelebrationRewardType::coins:
            report_.boxPrizes["coins"] += paid.amount;
            break;
        case CelebrationRewardType::keys:
            report_.boxPrizes["keys"] += paid.amount;
            break;
        case CelebrationRewardType::powerup:
            report_.boxPrizes["powerups"] += paid.amount;
            break;
        case CelebrationRewardType::symbol:
            report_.boxPrizes["symbols"] += paid.amount;
            break;
        case CelebrationRewardType::_notset:
            break;
        default:
            report_.boxPrizes[std::string(EnumName(paid.rewardType))] += std::max(paid.amount, 1);
            break;
    }
}

void GameApp::NotePhases() {
    Game* game = Game::Instance();
    // The board's count runs across runs; the open run gets the crashes absorbed since the last look.
    const int absorbed = game ? game->Attachment().helmet().crashesAbsorbed : 0;
    if (absorbed != seenCrashesAbsorbed_) {
        if (runOpen_ && !report_.runs.empty() && absorbed > seenCrashesAbsorbed_)
            report_.runs.back().boardSaves += absorbed - seenCrashesAbsorbed_;
        seenCrashesAbsorbed_ = absorbed;
    }
    const RunPhase phase = game ? game->Phase() : RunPhase::Starting;
    if (phase == lastPhase_) return;
    lastPhase_ = phase;
    if (!runOpen_ || report_.runs.empty()) return;
    RunRecord& r = report_.runs.back();
    if (phase == RunPhase::Flying) ++r.flights;
    if (phase == RunPhase::SpringJumping) ++r.springJumps;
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
    // "MoreOptions": the settings popup's second page, opened from the menu's settings.
    const bool moreOptions = *options_.shotScene == "MoreOptions";
    const std::string target = moreOptions ? std::string("SettingsPopup") : *options_.shotScene;
    Game* game = Game::Instance();
    UIScreenController* ui = UIScreenController::Instance();
    if (!game || !ui) return false;
    const std::string_view popup = ui->GetCurrentPopupName();
    const std::string_view top = ui->GetTopScreenName();
    if (moreOptions && popup == "SettingsPopup" && UIScreenController::PressButton("MoreOptionsButton"))
        return false;
    // "PauseSettings": the settings popup opened from the pause screen, over the paused run.
    const bool pauseSettings = target == "PauseSettings";
    // "AdvertOverlay": a reward video playing over the main menu.
    const bool advert = target == "AdvertOverlay";
    const bool there = pauseSettings ? popup == "SettingsPopup" && top == "PauseUI"
                       : advert      ? Adverts::IsShowing()
                                     : popup == target || (popup.empty() && top == target);
    if (there && shotReachedFrame_ < 0) shotReachedFrame_ = frame;
    // A moment to let tweens and count-ups settle; then the picture, of the target while it is shown.
    if (shotReachedFrame_ >= 0 && frame >= std::max<long long>(options_.frames, shotReachedFrame_ + 100) &&
        there)
        return true;
    if (shotReachedFrame_ >= 0) return frame > options_.frames + 6000;
    if (target == "FrontUI") return false;
    if (advert) {
        if (top == "FrontUI" && popup.empty() && BrumeSdk::Instance().HasRewardAd())
            BrumeSdk::Instance().ShowRewardAd("default", ToInt(RewardId::Coins));
        return frame > options_.frames + 6000;
    }
    // "Crash" and "PowerUp": the run a moment after a staged crash or the start of a coin magnet, to
    // see how the game answers them.
    const bool moment = target == "Crash" || target == "PowerUp";
    const bool inRun = target == "IngameUI" || target == "PauseUI" || pauseSettings ||
                       target == "SaveMePopup" || target == "GameoverUI" || moment;
    if (!inRun) {
        // Any other screen or popup is opened from the menu by its name; one without a template leaves the
        // menu on the picture (the controller logs it).
        if (top == "FrontUI" && IsAtTopMenu(game->Phase()) && ++shotRunFrames_ == 30) {
            if (Resources::ResolvePath("ui/popups/" + target)) {
                // The celebration shows only what is queued: a box for its picture when nothing is.
                if (target == "CelebrationPopup" && RewardManager::rewardsToUnlockCount() == 0) {
                    CelebrationReward box;
                    box.origin = CelebrationRewardOrigin::Chest;
                    box.rewardType = CelebrationRewardType::coins;
                    box.amount = 2500;
                    RewardManager::AddChestToUnlock(box, false);
                }
                // The gift popup shows a gift: the one a coins video brings.
                if (target == "GetFreeRewardPopup")
                    FreeRewardManager::Instance().SetFreeRewardType(FreeRewardType::viewcoins);
                else
                    ui->QueuePopup(target);
            } else {
                ui->PushScreen(target);
                if (ui->GetTopScreenName() != target) return true;
            }
        }
        return frame > options_.frames + 6000;
    }
    if (top == "FrontUI" && popup.empty() && IsAtTopMenu(game->Phase())) {
        // A picture of a run, a crash or the game over is of an ordinary run: a first-time profile's
        // tutorial would take the staged crash back to its checkpoint. The profile is left as it is.
        if (Track* track = Track::Instance()) track->tutorial = false;
        UIScreenController::PressButton("PlayButton");
    }
    if ((target == "PauseUI" || pauseSettings) && game->Phase() == RunPhase::Running &&
        ++shotRunFrames_ == 150)
        UIScreenController::PressButton("PauseButton");
    if (pauseSettings && top == "PauseUI" && popup.empty())
        UIScreenController::PressButton("PauseSettingsButton");
    const bool crash = target == "SaveMePopup" || target == "GameoverUI";
    if (crash && game->Phase() == RunPhase::Running && ++shotRunFrames_ == 150)
        game->OnCriticalHit(Character_CriticalHitType::Train);  // a crash staged for the picture
    if (target == "GameoverUI" && popup == "SaveMePopup") UIScreenController::PressButton("CancelButton");
    if (moment && (shotRunFrames_ > 0 || game->Phase() == RunPhase::Running)) {
        constexpr int kStagedAt = 150, kMomentFrames = 8;
        if (++shotRunFrames_ == kStagedAt) {
            if (target == "Crash") {
                game->OnCriticalHit(Character_CriticalHitType::Train);
            } else {
                game->Attachment().Add(game->Attachment().coinMagnet());
                if (game->character && game->character->CharacterPickupParticleSystem)
                    game->character->CharacterPickupParticleSystem->PickedupPowerUp();
            }
        }
        if (shotRunFrames_ >= kStagedAt + kMomentFrames) return true;
    }
    return frame > options_.frames + 6000;  // never reached: show what there is
}

namespace {
// A paused game whose picture stands still wakes this often to run its real-time count-downs.
constexpr double kStillPictureWakeSeconds = 0.05;
// After the window goes to the background the game runs on this long, so that what losing focus opens
// (the pause screen) is on the picture it leaves; then it holds until the window comes back.
constexpr double kBackgroundSettleSeconds = 0.5;
// A held game still looks at its queue this often, so that nothing it is told is left waiting for long.
constexpr double kHeldWakeSeconds = 0.25;
}  // namespace

void GameApp::DrawFrame(Presenter& presenter, const RenderList& list, double startedAt, bool steady) {
    const double r0 = startedAt;
    const std::size_t renderAllocBefore = AllocStats::Count();
    presenter.renderer().Render(list);
    if (steady) report_.steadyRenderAllocations += AllocStats::Count() - renderAllocBefore;
    presenter.Present();
    const double r1 = clock_();
    report_.renderMicros.Add((r1 - r0) * 1e6);
    if (options_.finishFrames) {
        presenter.FinishFrames();
        report_.completedMicros.Add((clock_() - r0) * 1e6);
    }
    ++report_.drawnFrames;
}

int GameApp::Run(Presenter* presenter, std::function<double()> clockSeconds) {
    clock_ = std::move(clockSeconds);
    const double wallStart = clock_();
    const bool headless = presenter == nullptr;
    const bool screenshot = options_.screenshotPath.has_value();
    const bool realTime = !headless && !screenshot;
    RenderList list, shown;
    for (RenderList* l : {&list, &shown}) {
        l->items.reserve(4096);
        l->rects.reserve(64);
        l->texts.reserve(64);
        l->textArena.reserve(4096);
    }
    bool anyShown = false;
    FramePacer pacer(presenter ? presenter->displayPeriodSeconds() : 1.0 / 60.0,
                     presenter && presenter->vsync());
    double last = clock_();
    double backgroundSince = -1.0;
    long long frame = 0;
    bool pressedPlayForShot = false;
    while (!Application::quitRequested()) {
        if (presenter) presenter->PollEvents();
        if (Application::quitRequested()) break;
        if (presenter && presenter->inBackground() != audioInBackground_) {
            // A window in the background is silent (a presenter may say so without the pause notice);
            // coming back, the sound waits for a paused run's resume.
            audioInBackground_ = presenter->inBackground();
            const Game* g = Game::Instance();
            AudioListener::SetPaused(audioInBackground_ || (g && g->isPaused()));
        }
        if (realTime) {
            // In the background nothing changes for the player: once settled, hold the game still and only
            // answer the window, redrawing the held picture when it is uncovered.
            const double now = clock_();
            if (!presenter->inBackground()) {
                backgroundSince = -1.0;
            } else if (backgroundSince < 0.0) {
                backgroundSince = now;
            } else if (now - backgroundSince >= kBackgroundSettleSeconds) {
                if (!presenter->suspended() && presenter->TakeRedrawRequest() && anyShown)
                    DrawFrame(*presenter, shown, clock_(), false);
                presenter->WaitForEvents(kHeldWakeSeconds);
                // The held time is not game time: the next frame is an ordinary one.
                last = clock_() - pacer.periodSeconds();
                pacer.Restart();
                continue;
            }
        }
        float dt = 1.0f / 60.0f;
        if (realTime) {
            const double now = clock_();
            // Real frame time, bounded so that a stall (a dragged window, a breakpoint) is not one huge step.
            dt = static_cast<float>(std::min(std::max(now - last, 0.0), 0.1));
            last = now;
        }
        Game* game = Game::Instance();
        const bool steadyBefore =
            game && game->Phase() == RunPhase::Running && Time::time() - runStartGameTime_ >= 5.0f;
        FeedPlayers();
        const std::size_t allocBefore = AllocStats::Count();
        const double t0 = clock_();
        Simulate(dt);
        const double t1 = clock_();
        Audio::Update(dt);
        game = Game::Instance();
        // The frame of a crash is not steady running: the report itself records the run then.
        const bool steadyAfter = game && game->Phase() == RunPhase::Running && !game->isDead;
        if (steadyBefore && steadyAfter) {
            report_.steadyFrameAllocations += AllocStats::Count() - allocBefore;
            ++report_.steadyFrames;
        }
        report_.AddFrame((t1 - t0) * 1e6);
        ++frame;
        report_.frames = frame;
        report_.gameSeconds += dt * Time::timeScale();
        const bool menuUp = game && IsAtTopMenu(game->Phase());

        bool shotReady = screenshot && !options_.shotScene && frame >= options_.frames;
        if (screenshot && options_.shotScene) {
            // The in-run picture needs a player who steers; the others stage their own crash.
            if (!options_.autoplay && *options_.shotScene != "IngameUI") autopilot_.reset();
            shotReady = DriveToShotScene(frame);
        } else if (screenshot && !pressedPlayForShot && game && IsAtTopMenu(game->Phase()) &&
                   !options_.autoplay) {
            // A screenshot shows the run: press Play once the menu is up, and let the autopilot steer so
            // that the picture shows the track ahead rather than a crash.
            pressedPlayForShot = true;
            UIScreenController::PressButton("PlayButton");
        }

        bool presented = false;
        // Without a surface (a phone's app in the background) nothing is drawn; the run still steps.
        if (presenter && !presenter->suspended()) {
            if (Camera* cam = Camera::main()) {
                const double c0 = clock_();
                const std::size_t collectAllocBefore = AllocStats::Count();
                CollectRenderList(*cam, list);
                const bool steady = steadyBefore && steadyAfter;
                if (steady) report_.steadyRenderAllocations += AllocStats::Count() - collectAllocBefore;
                // An unchanged picture is not drawn again (a screenshot always draws its frame).
                const bool redraw = presenter->TakeRedrawRequest();
                if (screenshot) {
                    presenter->renderer().Render(list);
                    report_.renderMicros.Add((clock_() - c0) * 1e6);
                } else if (redraw || !anyShown || !(list == shown)) {
                    DrawFrame(*presenter, list, c0, steady);
                    shown = list;
                    anyShown = true;
                    presented = true;
                }
                if (report_.coldStartMillis < 0.0 && menuUp)
                    report_.coldStartMillis = clock_() * 1e3;  // the clock counts from the start of main
            }
        }
        if (shotReady) {
            const bool ok = presenter && presenter->SaveScreenshot(*options_.screenshotPath);
            if (!ok) Log::Error("Could not write the screenshot " + *options_.screenshotPath);
            FinishReport();
            report_.wallSeconds = clock_() - wallStart;
            return ok ? 0 : 1;
        }
        if (options_.seconds && report_.gameSeconds >= *options_.seconds - 1e-6) break;
        // A run counts once it has reached the game-over screen and paid its coins.
        if (options_.runs && runsFinished_ >= *options_.runs) break;
        if (realTime) {
            if (!presented && Time::timeScale() == 0.0f) {
                // Paused with a still picture: sleep until the player does something, waking now and then
                // for what runs on real time (the resume count-down, the resume button's delay).
                presenter->WaitForEvents(kStillPictureWakeSeconds);
                pacer.Restart();
            } else if (const double wait = pacer.SecondsToWait(clock_(), presented); wait > 0.0) {
                presenter->Sleep(wait);
            }
        }
    }
    FinishReport();
    report_.wallSeconds = clock_() - wallStart;
    Application::NotifyQuitting();
    return 0;
}

bool GameApp::WriteSoundLog(const std::string& path) const {
    const RecordingAudioBackend* recorder = Audio::Recorder();
    if (!recorder) return true;  // a device played the sound: nothing was recorded
    static constexpr const char* kKinds[] = {"play",    "stop",     "volume", "pitch",
                                             "lowpass", "listener", "pause",  "resume"};
    std::string text;
    if (recorder->TotalEvents() > RecordingAudioBackend::kCapacity)
        text += "# the first " + std::to_string(recorder->TotalEvents() - RecordingAudioBackend::kCapacity) +
                " events are not kept\n";
    char line[160];
    for (const AudioEvent& e : recorder->Events()) {
        const std::string& clip = recorder->ClipName(e.clip);
        const float value = e.kind == AudioEvent::Kind::Play ? e.params.pitch : e.value;
        std::snprintf(line, sizeof line, "%llu %s %s %.3f\n", static_cast<unsigned long long>(e.frame),
                      kKinds[static_cast<int>(e.kind)], clip.empty() ? "-" : clip.c_str(), value);
        text += line;
    }
    return FileIO::WriteAllAtomic(path, text);
}

void GameApp::NoteAdverts() {
    const BrumeSdk::Ledger& ledger = BrumeSdk::Instance().ledger;
    RunReport::Adverts& a = report_.adverts;
    const DesktopAdverts* desktop = Adverts::Desktop();
    a.fill = desktop ? AdvertFillName(desktop->settings().fill) : "device";
    a.requests = ledger.rewardRequests;
    a.interstitials = ledger.interstitialsShown;
    a.watched.clear();
    for (const auto& [id, count] : ledger.watched) {
        const RewardGrant* grant = FindRewardGrant(id);
        a.watched[grant ? grant->name : std::to_string(id)] += count;
    }
    a.paid = ledger.paid;
    a.giftsTaken = ledger.giftsTaken;
    a.gifts = ledger.gifts;
    if (const PlayerInfo* profile = PlayerInfo::Existing()) {
        a.profileCoins = profile->GetAmountOfCoins();
        a.profileKeys = profile->GetAmountOfKeys();
    }
}

void GameApp::FinishReport() {
    if (recording_ && options_.recordPath && !recording_->Save(*options_.recordPath))
        Log::Error("Could not write the input recording " + *options_.recordPath);
    if (options_.soundLogPath && !WriteSoundLog(*options_.soundLogPath))
        Log::Error("Could not write the sound log " + *options_.soundLogPath);
    if (hooked_) {
        const PlayerInfo& profile = PlayerInfo::Instance();
        report_.taskSet = profile.currentTaskSet();
        report_.multiplier = profile.rawMultiplier();
    }
    const PurchaseHandler& store = PurchaseHandler::Instance();
    report_.purchases = store.purchasesMade;
    report_.coinsSpent = store.coinsSpent;
    report_.keysSpent = store.keysSpent;
    NoteAdverts();
    report_.dailyWordsCompleted = DailyWord::wordsCompleted;
    report_.dailyWordCoins = DailyWord::coinsPaid;
    report_.dailyWordKeys = DailyWord::keysPaid;
    report_.landingAwardsTaken = DailyLandingAwards::awardsTaken;
    report_.landingCoins = DailyLandingAwards::coinsPaid;
    report_.landingKeys = DailyLandingAwards::keysPaid;
    if (!runOpen_ || report_.runs.empty()) return;
    RunRecord& r = report_.runs.back();
    GameStats& stats = GameStats::Instance();
    r.meters = stats.meters;
    r.score = stats.score();
    r.coins = stats.coins();
    r.durationSeconds = Time::time() - runStartGameTime_;
    r.endReason = "running";
    NotePickups(r, stats);
}

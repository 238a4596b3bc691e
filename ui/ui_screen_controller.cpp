#include "ui/ui_screen_controller.h"

#include <cstdio>

#include "core/game.h"
#include "core/game_stats.h"
#include "platform/application.h"
#include "platform/input.h"
#include "profile/player_info.h"

namespace {
Label& MakeLabel(Scene& scene, Transform& parent, const char* name, Vector2 anchor, float size, Vector4 color) {
    GameObject& o = scene.CreateObject(name, &parent);
    Label& l = o.AddComponent<Label>();
    l.anchor = anchor;
    l.size = size;
    l.color = color;
    return l;
}
}  // namespace

void UIScreenController::Awake() {
    SceneSingleton<UIScreenController>::Set(this);
    isInstanced = true;
    queuedPopups_.reserve(8);
    Scene& s = scene();
    title_ = &MakeLabel(s, transform(), "Title", {0.5f, 0.16f}, 72.0f, {1.0f, 0.86f, 0.2f, 1.0f});
    title_->text = "SIDETRACK";
    hint_ = &MakeLabel(s, transform(), "PlayHint", {0.5f, 0.80f}, 36.0f, {1.0f, 1.0f, 1.0f, 1.0f});
    hint_->text = "Tap, click or press Enter\nto play";
    meters_ = &MakeLabel(s, transform(), "Meters", {0.5f, 0.05f}, 44.0f, {1.0f, 1.0f, 1.0f, 1.0f});
    score_ = &MakeLabel(s, transform(), "Score", {0.96f, 0.05f}, 30.0f, {1.0f, 0.9f, 0.4f, 1.0f});
    score_->align = TextAlign::Right;
    paused_ = &MakeLabel(s, transform(), "Paused", {0.5f, 0.42f}, 40.0f, {1.0f, 1.0f, 1.0f, 1.0f});
    paused_->text = "Paused\nEsc or P to resume";
    meters_->text.reserve(32);
    score_->text.reserve(32);
    pauseToken_ = Application::OnApplicationPause.Subscribe([this](bool goingToBackground) {
        Game* game = Game::Instance();
        if (goingToBackground && game && game->IsInGame.Value() && !game->isPaused()) game->TriggerPause(true);
    });
}

void UIScreenController::OnDestroy() { Application::OnApplicationPause.Unsubscribe(pauseToken_); }

void UIScreenController::ShowMainMenu() {}

void UIScreenController::QueuePopup(const std::string& name) {
    queuedPopups_.push_back(name);
    // Until the save-me popup exists the offer is declined at once, through the same skip path.
    if (name == "SaveMePopup")
        if (Game* game = Game::Instance()) game->StartCoroutine(game->SkipRevive());
}

void UIScreenController::GameOverTriggered() {
    // Until the game-over screen counts the coins up and pays them, the run's coins are paid here, once:
    // the run controller triggers the game over once per finished run.
    PlayerInfo& profile = PlayerInfo::Instance();
    const GameStats& stats = GameStats::Instance();
    profile.AddCoins(stats.coins());
    profile.SetHighestScore(stats.score());
    profile.RunCompleted();
    profile.SaveIfDirty();
}

void UIScreenController::OnPlayButton() {
    Game* game = Game::Instance();
    if (game && game->IsInTopMenu.Value() && !game->IsInGame.Value()) game->StartNewRun(false);
}

void UIScreenController::OnPauseButton() {
    Game* game = Game::Instance();
    if (game && game->IsInGame.Value() && !game->isDead) game->TriggerPause(!game->isPaused());
}

void UIScreenController::Update() {
    Game* game = Game::Instance();
    if (!game) return;
    const bool inMenu = game->IsInTopMenu.Value() && !game->IsInGame.Value();
    if (inMenu) {
        bool play = Input::GetKeyDown(Key::Enter);
        for (int i = 0; i < Input::touchCount(); ++i)
            if (Input::GetTouch(i).phase == TouchPhase::Ended) play = true;
        if (play) OnPlayButton();
    } else if (Input::GetKeyDown(Key::Escape) || Input::GetKeyDown(Key::P)) {
        OnPauseButton();
    }
    title_->gameObject().SetActive(inMenu);
    hint_->gameObject().SetActive(inMenu);
    const bool inRun = game->IsInGame.Value();
    meters_->gameObject().SetActive(inRun);
    score_->gameObject().SetActive(inRun);
    paused_->gameObject().SetActive(inRun && game->isPaused());
    if (inRun) {
        GameStats& stats = GameStats::Instance();
        stats.CalculateScore();
        const int meters = static_cast<int>(stats.meters);
        if (meters != shownMeters_) {
            shownMeters_ = meters;
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%d m", meters);
            meters_->text.assign(buffer);
        }
        if (stats.score() != shownScore_) {
            shownScore_ = stats.score();
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%06d", shownScore_);
            score_->text.assign(buffer);
        }
    }
}

/*
 * Looks up the in-run widgets by name in Init and keeps their numbers in step with the run. Each
 * Update moves the countdown first, then has the score calculated and rewrites a counter only when
 * its value differs from the one last shown. Show sets those remembered values to -1 to force a
 * redraw and, if the game is paused and has focus, starts the countdown, whose end resumes the
 * game. Widget pointers are checked before use, so a template without one of them still works.
 */
#include "ui/ingame_screen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "character/character.h"
#include "character/running.h"
#include "core/game.h"
#include "core/game_stats.h"
#include "core/strings.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/ui/number_format.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "powerups/character_attachment_collection.h"
#include "powerups/helmet.h"
#include "profile/accessibility_options.h"
#include "profile/player_info.h"
#include "progression/tasks_manager.h"
#include "store/brume_sdk.h"
#include "track/track.h"
#include "ui/slidein_powerup_helper.h"
#include "ui/ui_powerup_handler.h"
#include "ui/ui_screen_controller.h"
#include "ui/ui_slider_in_controller.h"

void IngameScreen::Init() {
    scoreLabel = Find<UILabel>("ScoreLabel");
    multiplierLabel = Find<UILabel>("MultiplierLabel");
    coinLabel = Find<UILabel>("CoinLabel");
    // This is the size at rest that the coin pulse grows from and returns to.
    if (coinLabel) coinLabelScale_ = coinLabel->scale;
    countdownStartingLabel = Find<UILabel>("CountdownStartingLabel");
    countdownLabel = Find<UILabel>("CountdownLabel");
    pauseButton = Find<UIButton>("PauseButton");
    powerups_ = Find<UIPowerupHandler>("PowerupSlots");
    slideIns_ = Find<UISliderInController>("SlideIn");
    slideinPowerupHelper_ = Find<SlideinPowerupHelper>("SlideinPowerups");
    if (UIButton* helmetButton = Find<UIButton>("HelmetButton"))
        helmetButton->OnClick.Subscribe([this] { ThemeBtnClick(); });
    // A run starting without the buttons due leaves none of the last run's on screen.
    if (!gameStartedToken_)
        gameStartedToken_ = static_cast<Event<>&>(Game::OnGameStarted).Subscribe([this] {
            // The token tested above keeps a repeated Init from subscribing twice.
            const Game* game = Game::Instance();
            if (slideinPowerupHelper_ && !(game && game->isReadyForSlideinPowerups))
                slideinPowerupHelper_->HidePowerups(true);
        });
    if (countdownStartingLabel) countdownStartingLabel->text.clear();
    if (countdownLabel) countdownLabel->text.clear();
    resetMultiplierLabel();
    // The helmet button sits under the right thumb, the pause button away from it; a left hand has them
    // the other way round, and the coin and score counters move with them so nothing overlaps.
    for (const char* name : {"PauseButton", "CoinBox", "ScoreBox", "MultiplierBox", "HelmetButton"})
        handed_.Add(Find<UIWidget>(name));
    handed_.Follow();
}

IngameScreen::~IngameScreen() {
    // The subscribed lambda holds this screen's pointer, so it must not outlive the screen.
    if (gameStartedToken_) static_cast<Event<>&>(Game::OnGameStarted).Unsubscribe(gameStartedToken_);
}

void IngameScreen::ThemeBtnClick() {
    Game* game = Game::Instance();
    if (!game || !game->running || game->GetCharacterState() != static_cast<CharacterState*>(game->running))
        return;
    CharacterAttachmentCollection& attachments = game->Attachment();
    // The count is only checked here; this method does not lower it.
    if (PlayerInfo::Instance().GetUpgradeAmount(PropType::helmet) < 1 ||
        attachments.IsActive(attachments.helmet()))
        return;
    attachments.Add(attachments.helmet());
}

void IngameScreen::Show() {
    UIBaseScreen::Show();
    BrumeSdk::Instance().ShowBanner();
    // The run's single-run missions count from here; coming back from the pause screen or a revive is
    // the same run and keeps its counts.
    if (TasksManager& tasks = TasksManager::Instance(); !tasks.inRun()) tasks.SetInRun(true);
    Game* game = Game::Instance();
    UIScreenController* ui = UIScreenController::Instance();
    // Without a screen controller the game counts as focused, so the countdown can still start.
    const bool focused = !ui || ui->GameIsFocused();
    if (game && game->isPaused() && focused) {
        _countingDown = true;
        _countdownSeconds = kCountdownSeconds;
    }
    if (!_countingDown && multiplierLabel) multiplierLabel->color = MULTIPLIER_LABEL_ORIGINAL_COLOR;
    SetPauseButtonVisibility(true);
    // Drawn afresh on the first frame of every showing.
    score = -1;
    // No real count is -1, and RefreshCoins also takes it as a first draw that must not pulse.
    shownCoins_ = -1;
    shownMultiplier_ = -1;
}

void IngameScreen::Hide() {
    UIBaseScreen::Hide();
    BrumeSdk::Instance().CloseBanner();
    _countingDown = false;
    if (countdownStartingLabel) countdownStartingLabel->text.clear();
    if (countdownLabel) countdownLabel->text.clear();
}

void IngameScreen::SetPauseButtonVisibility(bool visible) {
    if (pauseButton) pauseButton->gameObject().SetActive(visible);
}

void IngameScreen::SetPauseButtonVisibilityOnTop(bool visible) {
    UIScreenController* ui = UIScreenController::Instance();
    if (IngameScreen* ingame = ui ? ui->RunScreenOnTop() : nullptr)
        ingame->SetPauseButtonVisibility(visible);
    else
        Log::Error("IngameScreen == NULL");
}

void IngameScreen::resetMultiplierLabel() {
    if (!multiplierLabel) return LogFail("IngameScreen: the template has no MultiplierLabel");
    const int multiplier = PlayerInfo::Instance().GetScoreMultiplier();
    if (multiplier == shownMultiplier_) return;
    shownMultiplier_ = multiplier;
    NumberFormat::Multiplier(multiplierLabel->text, multiplier);
}

void IngameScreen::RefreshCoins() {
    const int coins = GameStats::Instance().coins();
    if (coins == shownCoins_ || !coinLabel) return;
    // Setting the age to zero starts the pulse. It needs a rise from a known count, so 5 to 6
    // pulses but the first draw after Show, from -1, does not.
    if (shownCoins_ >= 0 && coins > shownCoins_) coinPulseAge_ = 0.0f;
    shownCoins_ = coins;
    NumberFormat::Thousands(coinLabel->text, coins);
}

void IngameScreen::StepCoinPulse() {
    if (!coinLabel) return;
    // Read before the age moves on, so the frame that reaches the end still gets through and puts
    // back the resting size. Later frames leave the scale alone.
    const bool pulsing = coinPulseAge_ < kCoinPulseSeconds;
    coinPulseAge_ = std::min(coinPulseAge_ + std::max(Time::deltaTime(), 0.0f), kCoinPulseSeconds);
    if (!pulsing) return;
    const float growth = AccessibilityOptions::reducedMotion() ? kCoinPulseGrowthReduced : kCoinPulseGrowth;
    // Up and back in one smooth hump; a coin taken mid-pulse starts it again from small.
    const float k = std::sin(std::numbers::pi_v<float> * coinPulseAge_ / kCoinPulseSeconds);
    // Halfway, at 0.11 seconds, k is 1 and the label stands at 1.28 times its resting size, or 1.1
    // times with reduced motion. The last frame sets the size exactly, as the float sine of pi is
    // not quite zero.
    coinLabel->scale =
        coinPulseAge_ >= kCoinPulseSeconds ? coinLabelScale_ : coinLabelScale_ * (1.0f + growth * k);
}

void IngameScreen::StepCountdown() {
    UIScreenController* ui = UIScreenController::Instance();
    // Without focus the countdown stands still and keeps its remaining seconds.
    if (!_countingDown || (ui && !ui->GameIsFocused())) return;
    // Unscaled time makes this independent of the game's time scale. At a speed of 1.75 the three
    // counts last about 1.7 real seconds.
    _countdownSeconds -= std::max(Time::unscaledDeltaTime(), 0.0f) * kCountdownSpeed;
    if (_countdownSeconds < 0.0f) {
        _countingDown = false;
        if (countdownStartingLabel) countdownStartingLabel->text.clear();
        if (countdownLabel) countdownLabel->text.clear();
        if (Game* game = Game::Instance()) {
            game->TriggerPause(false);
            // The same-lane time starts afresh from the moment of resuming.
            if (game->character) game->character->sameLaneTimeStamp = Time::time();
        }
        return;
    }
    if (countdownStartingLabel && countdownStartingLabel->text.empty())
        countdownStartingLabel->text.assign(Strings::Get(LanguageKey::INGAME_UI_COUNTDOWN_STARTING));
    if (countdownLabel) {
        // Rounding up shows 3 for 2.4 and 1 for 0.3.
        NumberFormat::Padded(countdownLabel->text, static_cast<long long>(std::ceil(_countdownSeconds)), 1);
        // A zero vector means not saved yet. The size must be taken before the first change, or
        // the growth below would build on itself each frame.
        if (_cachedCountdownLabelScale == Vector2(0.0f)) _cachedCountdownLabelScale = countdownLabel->scale;
        // The number swells through each count and then snaps back: 2.9 left gives 1.05, 2.1 left
        // gives 1.45.
        const float beat = (1.0f - std::fmod(_countdownSeconds, 1.0f)) * 0.5f + 1.0f;
        countdownLabel->scale = _cachedCountdownLabelScale * beat;
    }
}

void IngameScreen::Update() {
    StepCountdown();
    GameStats& stats = GameStats::Instance();
    stats.CalculateScore();
    if (stats.score() != score && scoreLabel) {
        score = stats.score();
        NumberFormat::Padded(scoreLabel->text, score, kScoreDigits);
    }
    RefreshCoins();
    StepCoinPulse();
    resetMultiplierLabel();
    Game* game = Game::Instance();
    if (game && game->isReadyForSlideinPowerups) {
        const Track* track = Track::Instance();
        if (!(track && track->IsRunningOnTutorialTrack())) {
            // Clearing the flag makes the buttons appear once for each time it is raised. On the
            // tutorial track it stays set, and the test is repeated on later frames.
            game->isReadyForSlideinPowerups = false;
            if (slideinPowerupHelper_) slideinPowerupHelper_->ShowPowerups();
        }
    }
}

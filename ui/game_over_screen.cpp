#include "ui/game_over_screen.h"

#include "audio/sound_manager.h"
#include "core/game.h"
#include "core/game_stats.h"
#include "core/strings.h"
#include "platform/time.h"
#include "platform/ui/number_format.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_tween.h"
#include "profile/player_info.h"
#include "progression/tasks_manager.h"
#include "ui/settings_popup.h"

void GameOverScreen::Init() {
    scoreLabel = Find<UILabel>("ScoreLabel");
    collectedCoinLabel = Find<UILabel>("CoinsLabel");
    bestLabel = Find<UILabel>("BestLabel");
    newBestBadge = Find<UIWidget>("NewBestLabel");
    doubleBtn = Find<UIButton>("DoubleCoinsButton");
    if (UILabel* play = Find<UILabel>("PlayButtonLabel"))
        play->text = Strings::Get(LanguageKey::GAMEOVER_UI_PLAY);
}

void GameOverScreen::ShowNumbers(long long score, long long coins) {
    if (scoreLabel) NumberFormat::Thousands(scoreLabel->text, score);
    if (collectedCoinLabel) NumberFormat::Thousands(collectedCoinLabel->text, coins);
}

void GameOverScreen::Show() {
    UIBaseScreen::Show();
    SettingsPopup::IsInGameOver = true;
    // Adverts are not offered on this platform: the double-coins button stays hidden.
    if (doubleBtn) doubleBtn->gameObject().SetActive(false);
    if (Game::IsTestChar) Game::IsTestChar = false;
    GameStats& stats = GameStats::Instance();
    PlayerInfo& profile = PlayerInfo::Instance();
    const int total = stats.score() + GameStats::CoinToScoreConversion(stats.coins());
    const int oldBest = profile.highestScore();
    _giftEnable = false;
    profile.SetHighestScore(total);
    newBest_ = total > oldBest;
    if (newBest_) TasksManager::Instance().PlayerDidThis(TaskTarget::BeatOwnHighscore, 1, -1);
    if (newBestBadge) newBestBadge->gameObject().SetActive(newBest_);
    if (bestLabel) {
        std::string best;
        NumberFormat::Thousands(best, profile.highestScore());
        bestLabel->text = Strings::Get(LanguageKey::GAMEOVER_UI_BEST) + " " + best;
    }
}

void GameOverScreen::Hide() {
    StopCoinsCountUp();
    SettingsPopup::IsInGameOver = false;
    UIBaseScreen::Hide();
}

void GameOverScreen::SetupBeforeChest() {
    hasBeenSetupAfterAGame = true;
    runScore_ = GameStats::Instance().score();
    ShowNumbers(runScore_, 0);
}

void GameOverScreen::SetupAfterChest() {
    if (!hasBeenSetupAfterAGame) return;
    hasBeenSetupAfterAGame = false;
    Game* game = Game::Instance();
    const int run = game ? game->runsEnded : 0;
    if (run == paidForRun_) return;
    paidForRun_ = run;
    GameStats& stats = GameStats::Instance();
    _collectedCoinsTo = stats.coins();
    _scoreTo = stats.score() + GameStats::CoinToScoreConversion(_collectedCoinsTo);
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.AddCoins(_collectedCoinsTo);
    lastPayout_ = _collectedCoinsTo;
    ++payouts_;
    TasksManager::Instance().PlayerDidThis(TaskTarget::GetExactlyAmountOfCoins, _collectedCoinsTo, -1);
    profile.SaveIfDirty();
    StopCoinsCountUp();
    countUp_ = StartCoroutine(CountUpCoins());
}

void GameOverScreen::StopCoinsCountUp() {
    if (countUp_) StopCoroutine(countUp_);
    countUp_ = 0;
}

Routine GameOverScreen::CountUpCoins() {
    // The numbers run up from the run's score and no coins to the totals, on real time.
    float t = 0.0f;
    float tickDue = 0.0f;
    while (t < 1.0f) {
        t += Time::unscaledDeltaTime() / kCountUpSeconds;
        const float k = t < 1.0f ? t : 1.0f;
        ShowNumbers(runScore_ + static_cast<long long>((_scoreTo - runScore_) * k),
                    static_cast<long long>(_collectedCoinsTo * k));
        // A soft tick while the numbers run, rising as they near the total.
        if (t >= tickDue && _collectedCoinsTo > 0) {
            SoundManager::PlayAudioClip(
                AudioClipInfo("countup_tick", 0.9f + 0.5f * k, 0.9f + 0.5f * k, 0.35f, 0.4f));
            tickDue = t + 0.07f / kCountUpSeconds;
        }
        if (t < 1.0f) co_yield nullptr;
    }
    ShowNumbers(_scoreTo, _collectedCoinsTo);
    if (collectedCoinLabel) {
        collectedCoinLabel->scale = Vector2(1.25f);
        UITween::Scale(*collectedCoinLabel, Vector2(1.0f), 0.25f);
    }
    float wait = 0.6f;
    while (wait > 0.0f) {
        wait -= Time::unscaledDeltaTime();
        co_yield nullptr;
    }
    _giftEnable = true;
    countUp_ = 0;
}

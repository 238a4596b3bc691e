/*
 * Shows the result of a run, pays its coins and offers the double-coins video and the free gift.
 * SetupBeforeChest arms the payout and shows the bare score; SetupAfterChest then pays, saves and
 * starts the count-up, whose end switches on the double offer and, a little later, the gift.
 * Payment never waits for an animation, so stopping the count-up loses no coins. The run
 * controller's count of ended runs identifies a run, and the payout and its doubling are each
 * checked against it. The advert listener is attached while the screen is enabled.
 */
#include "ui/game_over_screen.h"

#include <cmath>

#include "audio/sound_manager.h"
#include "core/game.h"
#include "core/game_stats.h"
#include "core/strings.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/ui/number_format.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_tween.h"
#include "profile/player_info.h"
#include "progression/tasks_manager.h"
#include "store/brume_sdk_listener.h"
#include "store/reward_ids.h"
#include "ui/main_screen.h"
#include "ui/settings_popup.h"

void GameOverScreen::Init() {
    scoreLabel = Find<UILabel>("ScoreLabel");
    collectedCoinLabel = Find<UILabel>("CoinsLabel");
    bestLabel = Find<UILabel>("BestLabel");
    newBestBadge = Find<UIWidget>("NewBestLabel");
    doubleBtn = Find<UIButton>("DoubleCoinsButton");
    giftBtn = Find<UIButton>("GiftButton");
    doubcoinlable = Find<UILabel>("DoubleCoinsLabel");
    FreeDelayTime = Find<UILabel>("FreeDelayTime");
    if (doubleBtn) doubleBtn->OnClick.Subscribe([this] { DoubleOnClick(); });
    if (giftBtn) giftBtn->OnClick.Subscribe([this] { FreeRewardOnClick(); });
    SetDoubleOffered(false);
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
    BrumeSdk::Instance().ShowBanner();
    SetDoubleOffered(false);
    if (Game::IsTestChar) Game::IsTestChar = false;
    GameStats& stats = GameStats::Instance();
    PlayerInfo& profile = PlayerInfo::Instance();
    // The best score is compared with the total that includes the converted coins, not with the
    // bare run score.
    const int total = stats.score() + GameStats::CoinToScoreConversion(stats.coins());
    // Read before SetHighestScore below: afterwards the profile may already hold this total and
    // the comparison would miss a new best. Equalling the old best does not count as one.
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
    // The count-up would otherwise go on to offer the double coins and ask for an interstitial
    // after the screen has closed.
    StopCoinsCountUp();
    SettingsPopup::IsInGameOver = false;
    UIBaseScreen::Hide();
    BrumeSdk::Instance().CloseBanner();
}

GameOverScreen::~GameOverScreen() {
    // The handler captures this, so it must not outlive the screen. The same pointer is the key
    // under which OnEnable subscribed.
    BrumeSdkListener::OnAdEvent.Unsubscribe(static_cast<const void*>(this));
}

void GameOverScreen::OnEnable() {
    BrumeSdkListener::OnAdEvent.SubscribeOnce(
        this,
        [this](BrumeSdk::AdEventType type, int id, const std::string& tag) { RewardAdSuc(type, id, tag); });
    SetDoubleOffered(false);
    if (doubcoinlable) doubcoinlable->gameObject().SetActive(false);
}

void GameOverScreen::OnDisable() {
    BrumeSdkListener::OnAdEvent.Unsubscribe(static_cast<const void*>(this));
}

// ---- double coins ----

void GameOverScreen::SetDoubleOffered(bool on) {
    doubleOffered_ = on;
    // Offered whether or not a video is ready: a press without one asks for one to be loaded, and the
    // button stays off for the rest of the visit.
    if (doubleBtn) doubleBtn->gameObject().SetActive(on);
}

bool GameOverScreen::doubleOffered() const {
    return doubleOffered_ && doubleBtn && doubleBtn->gameObject().activeSelf();
}

void GameOverScreen::DoubleOnClick() {
    if (!doubleOffered_) return;
    // Withdrawn before the video is requested, so a second press stops at the check above.
    SetDoubleOffered(false);
    Game* game = Game::Instance();
    // Remembers the run the video belongs to, because its answer arrives later, possibly after
    // another run has ended.
    doubleAskedForRun_ = game ? game->runsEnded : 0;
    BrumeSdk::Instance().ShowRewardAd("default", ToInt(RewardId::DoubleCoins));
}

void GameOverScreen::RewardAdSuc(BrumeSdk::AdEventType type, int id, const std::string&) {
    if (type != BrumeSdk::AdEventType::RewardAdShowFinished || id != ToInt(RewardId::DoubleCoins)) return;
    // Only the video asked for on this visit, for the run whose coins were paid here, and only once.
    Game* game = Game::Instance();
    const int run = game ? game->runsEnded : 0;
    // Say run 4 was paid here and its video asked for: both fields are 4, and doubledForRun_ is
    // still -1, so the coins are paid. A repeated event finds doubledForRun_ at 4 and is refused;
    // once run 5 has ended, the asked-for 4 no longer matches.
    if (doubleAskedForRun_ != run || paidForRun_ != run || doubledForRun_ == run) {
        Log::Info("GameOverScreen: a double-coins video for another visit finished; nothing is paid");
        return;
    }
    doubledForRun_ = run;
    // Read from the live run statistics, so these must still hold the finished run's coins when
    // the video ends.
    const int coins = GameStats::Instance().coins();
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.AddCoins(coins);
    profile.SaveIfDirty();
    ++doublePayouts_;
    BrumeSdk::Instance().ledger.paid["coins"] += coins;
    StartCoroutine(ShowDoubled(coins));
}

// Display only, since the coins are already in the profile. A run of 120 coins shows 240 in the
// coin label and "x2 240" beside it for 1.5 seconds.
Routine GameOverScreen::ShowDoubled(int coins) {
    co_await WaitForSeconds{0.8f};
    // Widened before multiplying, so that doubling a large int cannot overflow.
    const long long doubledCoins = 2LL * coins;
    if (collectedCoinLabel) NumberFormat::Thousands(collectedCoinLabel->text, doubledCoins);
    if (doubcoinlable) {
        doubcoinlable->gameObject().SetActive(true);
        NumberFormat::Thousands(doubcoinlable->text, doubledCoins);
        doubcoinlable->text = "x2 " + doubcoinlable->text;
    }
    co_await WaitForSeconds{1.5f};
    if (doubcoinlable) doubcoinlable->gameObject().SetActive(false);
}

// ---- the free gift ----

void GameOverScreen::FreeRewardOnClick() {
    if (!_giftEnable || !MainScreen::IsCoolingDownOver()) return;
    MainScreen::OfferFreeGift();
}

void GameOverScreen::GetBtnOnClick() {
    MainScreen::SetFreeTime();
}

void GameOverScreen::Update() {
    const bool ready = MainScreen::IsCoolingDownOver();
    if (FreeDelayTime) {
        if (ready)
            FreeDelayTime->text.clear();
        else
            FreeDelayTime->text = MainScreen::GetCoolingDownTime();
    }
    if (giftBtn) {
        // The cooldown must be over and the count-up sequence finished; FreeRewardOnClick tests
        // the same two conditions again.
        giftBtn->interactable = ready && _giftEnable;
        // Swings between 0.93 and 1.07 about every 1.26 seconds, on unscaled time so that it also
        // moves while the game is paused.
        giftBtn->scale =
            Vector2(ready && _giftEnable ? 1.0f + 0.07f * std::sin(Time::unscaledTime() * 5.0f) : 1.0f);
    }
}

void GameOverScreen::SetupBeforeChest() {
    hasBeenSetupAfterAGame = true;
    runScore_ = GameStats::Instance().score();
    ShowNumbers(runScore_, 0);
}

void GameOverScreen::SetupAfterChest() {
    // Each SetupBeforeChest allows one pass through here. The run check below also stops a second
    // payout when both steps are repeated for the same run.
    if (!hasBeenSetupAfterAGame) return;
    hasBeenSetupAfterAGame = false;
    Game* game = Game::Instance();
    const int run = game ? game->runsEnded : 0;
    if (run == paidForRun_) return;
    paidForRun_ = run;
    GameStats& stats = GameStats::Instance();
    // Taken now rather than in SetupBeforeChest, so coins added to the statistics between the two
    // steps are paid and scored too.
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
        // Progress from 0 to 1. From a score of 1000 to 1200 with 50 coins, t = 0.5 shows 1100 and
        // 25.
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
    // Writes the exact integers: the float products above can be rounded once the numbers pass
    // 16,777,216.
    ShowNumbers(_scoreTo, _collectedCoinsTo);
    if (collectedCoinLabel) {
        collectedCoinLabel->scale = Vector2(1.25f);
        UITween::Scale(*collectedCoinLabel, Vector2(1.0f), 0.25f);
    }
    SetDoubleOffered(true);
    // The level-passed interstitial a tenth of a second in, the gift at the end of the wait.
    float wait = 0.6f;
    bool interstitialAsked = false;
    while (wait > 0.0f) {
        wait -= Time::unscaledDeltaTime();
        // A single long frame cannot skip the request: a step of 0.7 seconds takes wait to -0.1,
        // and the test still passes before the loop ends.
        if (!interstitialAsked && wait <= 0.5f) {
            interstitialAsked = true;
            BrumeSdk::Instance().ShowAd();
        }
        co_yield nullptr;
    }
    if (!interstitialAsked) BrumeSdk::Instance().ShowAd();
    _giftEnable = true;
    // Cleared last, so countingUp() also stays true through the wait after the numbers have
    // stopped.
    countUp_ = 0;
}

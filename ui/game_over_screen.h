#pragma once
// "GameoverUI", after every finished run: the run's score and coins counted up, the best score, and the
// run's coins paid into the profile exactly once (the profile is saved right after). Its buttons start a
// new run or go back to the main menu.
#include <string>

#include "store/brume_sdk.h"
#include "ui/ui_base_screen.h"

class UIButton;
class UILabel;

class GameOverScreen : public UIBaseScreen {
  public:
    static constexpr float kCountUpSeconds = 1.0f;

    ~GameOverScreen() override;
    void Init() override;
    void Show() override;
    void Hide() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // ---- the double-coins video (reward id 3) and the free gift ----
    void DoubleOnClick();
    // The advert service's answer: a finished double-coins video pays the run's coins once more, once.
    void RewardAdSuc(BrumeSdk::AdEventType type, int id, const std::string& tag);
    void FreeRewardOnClick();
    // The gift was taken: the next in three minutes, for the main menu too.
    static void GetBtnOnClick();
    [[nodiscard]] bool doubleOffered() const;
    [[nodiscard]] bool doubled() const { return doubledForRun_ >= 0 && doubledForRun_ == paidForRun_; }
    [[nodiscard]] int doublePayouts() const { return doublePayouts_; }

    void SetupBeforeChest();
    void SetupAfterChest();
    void StopCoinsCountUp();

    // ---- what the screen shows (tests and the autopilot read it) ----
    [[nodiscard]] int collectedCoinsTo() const { return _collectedCoinsTo; }
    [[nodiscard]] int scoreTo() const { return _scoreTo; }
    [[nodiscard]] bool countingUp() const { return countUp_ != 0; }
    [[nodiscard]] bool giftEnable() const { return _giftEnable; }
    // Coins paid into the profile by the last payout, and how many payouts there were.
    [[nodiscard]] int lastPayout() const { return lastPayout_; }
    [[nodiscard]] int payouts() const { return payouts_; }
    [[nodiscard]] bool newBest() const { return newBest_; }

  private:
    Routine CountUpCoins();
    Routine ShowDoubled(int coins);
    void SetDoubleOffered(bool on);
    void ShowNumbers(long long score, long long coins);

    UILabel* scoreLabel = nullptr;
    UILabel* collectedCoinLabel = nullptr;
    UILabel* bestLabel = nullptr;
    UIWidget* newBestBadge = nullptr;
    UIButton* doubleBtn = nullptr;
    UIButton* giftBtn = nullptr;
    UILabel* doubcoinlable = nullptr;
    UILabel* FreeDelayTime = nullptr;
    // The run whose double-coins video was asked for, and the run it paid for.
    int doubleAskedForRun_ = -1;
    int doubledForRun_ = -1;
    int doublePayouts_ = 0;
    bool doubleOffered_ = false;
    int _collectedCoinsTo = 0;
    int _scoreTo = 0;
    int runScore_ = 0;
    bool hasBeenSetupAfterAGame = false;
    bool _giftEnable = false;
    bool newBest_ = false;
    // The run the coins were paid for (the run controller's count of ended runs), so that a second
    // result handler of the same run cannot pay again.
    int paidForRun_ = -1;
    int lastPayout_ = 0;
    int payouts_ = 0;
    Scheduler::Id countUp_ = 0;
};

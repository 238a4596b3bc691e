#pragma once
// "CelebrationPopup": reveals and pays the rewards waiting in the reward queue, one after another. A
// mystery box rises and bobs until tapped; it opens, the prize flies out, grows and spins, its words fade
// in, coins count up, the prize is paid into the profile, and "Tap to continue" waits before the next box
// comes to the front. Unlocks and a new best score have no box and reveal at once. The popup closes
// itself when the last reward is done (or starts over with rewards queued meanwhile, over the game-over
// screen).
//
// Each reward is paid exactly once: the payout, its removal from the queue and the save happen in the
// same frame, and only while the reward is still queued (the main menu may have settled it meanwhile).
// A reward whose celebration was cut short (the application closed, the popup hidden) stays queued and
// is celebrated the next time.
#include <cstdint>
#include <vector>

#include "platform/math.h"
#include "platform/routine.h"
#include "profile/celebration_reward.h"
#include "ui/ui_base_screen.h"

class CelebrationPopupLabelTemplate;
class NewHighScoreHandler;
class UIButton;
class UILabel;
class UISprite;
class UIWidget;

class CelebrationPopup : public UIBaseScreen {
  public:
    // Layout in reference pixels (y down) under the popup's centre, and the prize's scales relative to
    // its template's size.
    Vector2 _continueLabelPosition{0.0f, 330.0f};
    Vector2 _labelPosition{0.0f, 150.0f};
    Vector2 _labelPositionCelebration{0.0f, 190.0f};
    Vector2 _jackpotPosition{0.0f, -30.0f};
    Vector2 _outOfScreenPosition{0.0f, 760.0f};
    // Where the next box waits before it moves to the front.
    Vector2 _nextBoxPosition{0.0f, -420.0f};
    float _rewardStartScale = 0.4f;
    float _rewardEndScale = 1.0f;
    float _rewardEndScale_coin = 1.0f;
    float _rewardEndScale_coin_jackpot = 1.4f;
    float _miniboxScale = 0.7f;
    static constexpr float kBobAmplitude = 10.0f;
    static constexpr float kBobFrequency = 2.0f;
    static constexpr float kBobReturnSpeed = 20.0f;
    static constexpr float kFastForward = 4.0f;

    bool anotherReward = true;
    float _timeScaleBeforeCelebrationPopup = 1.0f;

    void Init() override;
    void Show() override;
    void Hide() override;
    void Update() override;
    void OnDestroy() override;

    // The open button's press and release (a tap on the box), and the continue button during the reveal.
    void OnPressed();
    void OnReleased();
    void SkipNow();

    [[nodiscard]] static bool IsTwoStepsCelebration(const CelebrationReward& reward);
    [[nodiscard]] static bool IsJackpot(const CelebrationReward& reward);
    [[nodiscard]] static bool IsMegaJackpot(int amount);
    // Seconds the coin count-up takes for this amount.
    [[nodiscard]] static float CoinCountTime(int amount);
    // The sprite that stands for the prize.
    [[nodiscard]] static const char* PrizeSprite(const CelebrationReward& reward);

    // ---- what is on display (tests, the autopilot) ----
    [[nodiscard]] const std::vector<CelebrationReward>& rewardsToUnlock() const { return rewardsToUnlock_; }
    [[nodiscard]] int currentReward() const { return _currentReward; }
    [[nodiscard]] bool celebrationHasStarted() const { return celebrationHasStarted_; }
    [[nodiscard]] bool isWaitingForInput() const { return isWaitingForInput_; }
    [[nodiscard]] bool maySetTimeScale() const { return _maySetTimeScale; }
    [[nodiscard]] bool openButtonEnabled() const;
    [[nodiscard]] CelebrationPopupLabelTemplate* rewardLabel() const { return label_; }
    [[nodiscard]] UILabel* tapLabel() const { return tapLabel_; }

  private:
    void SetupCelebrationScreen();
    // Boxes queued before their prize was drawn get it now, saved in the queue under the same id, so
    // that a box shown twice (a closed application) still pays what it showed the first time.
    static void DrawPrizesOfQueuedBoxes();
    void UpdateGui();
    void PresentBox(const CelebrationReward& reward);
    void SetOpenButton(bool enabled);
    void StartIdle();
    void ResetDisplay();
    void ApplyPrizeTransform();
    void InitRewardLabelTemplate(const CelebrationReward& reward);
    // Pays the reward unless it already was or it has left the queue; true when it paid now.
    bool Claim(const CelebrationReward& reward);
    void CloseSelf();

    Routine IdleAnim();
    Routine ShowReward(int index);
    Routine CountUpCoins(CelebrationReward reward);
    Routine NextBox();
    Routine CloseNextFrame();
    Routine BoxDown();
    Routine OpenLid(float duration);
    Routine Move(UIWidget* widget, Vector2 to, float duration);
    Routine ScalePrize(float to, float duration);
    Routine SpinPrize(float degrees, float duration);
    Routine Fade(UIWidget* widget, float to, float duration);
    Routine FadeLabel(float to, float duration);
    Routine GlowTo(float alpha, float duration);
    Routine SpinGlow(float degrees, float duration);

    std::vector<CelebrationReward> rewardsToUnlock_;
    std::vector<int64_t> paidUids_;
    int _numberOfRewards = 0;
    int _currentReward = 0;

    UIWidget* boxParent_ = nullptr;  // the front slot, which bobs
    UIWidget* chestBox_ = nullptr;
    UIWidget* superChestBox_ = nullptr;
    UIWidget* box_ = nullptr;  // the box of the current reward, or null
    UISprite* prize_ = nullptr;
    UISprite* glow_ = nullptr;
    UIButton* openButton_ = nullptr;
    UIButton* continueButton_ = nullptr;
    UILabel* tapLabel_ = nullptr;
    CelebrationPopupLabelTemplate* label_ = nullptr;
    NewHighScoreHandler* highScore_ = nullptr;
    Vector2 slotBase_{0.0f};
    Vector2 prizeHome_{0.0f};
    float prizeScale_ = 0.0f;
    float prizeSpin_ = 0.0f;
    float glowAlpha_ = 0.0f;
    float glowBaseRotation_ = 0.0f;
    int displayedCoins_ = 0;

    bool _isFingerPressed = false;
    bool celebrationHasStarted_ = false;
    bool stopIdleAnim = false;
    bool _maySetTimeScale = false;
    bool isWaitingForInput_ = false;
    bool continueTapped_ = false;
    bool hiding_ = false;
};

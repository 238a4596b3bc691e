#pragma once
// The in-run display "IngameUI": the score padded to six digits, the multiplier, the run's coins, the
// pause button, the power-up timers and slide-in messages, and the 3-2-1 countdown when the run resumes
// from pause, the start-of-run buttons and the helmet button.
#include "ui/handed_layout.h"
#include "ui/ui_base_screen.h"

class UIButton;
class UILabel;
class UIPowerupHandler;
class UISliderInController;

class SlideinPowerupHelper;

class IngameScreen : public UIBaseScreen {
  public:
    ~IngameScreen() override;
    static constexpr Vector4 MULTIPLIER_LABEL_ORIGINAL_COLOR{1.0f, 219.0f / 255.0f, 0.0f, 1.0f};
    static constexpr float kCountdownSeconds = 3.0f;
    static constexpr float kCountdownSpeed = 1.75f;
    static constexpr int kScoreDigits = 6;

    void Init() override;
    void Show() override;
    void Hide() override;
    void Update() override;

    void SetPauseButtonVisibility(bool visible);
    // The same for the in-run screen of the scene, while it is the top screen (the save-me offer hides the
    // button, a revive shows it again). Any other top screen is an error: the offer belongs to the run.
    static void SetPauseButtonVisibilityOnTop(bool visible);
    void resetMultiplierLabel();
    // The helmet button: puts the runner on a board while running, with one owned and none on.
    void ThemeBtnClick();
    [[nodiscard]] SlideinPowerupHelper* slideinPowerupHelper() const { return slideinPowerupHelper_; }
    [[nodiscard]] bool countingDown() const { return _countingDown; }
    [[nodiscard]] UISliderInController* slideIns() const { return slideIns_; }
    // The pause and helmet buttons and the counters beside them, on the other side for a left hand.
    [[nodiscard]] const HandedLayout& handedLayout() const { return handed_; }

  private:
    void RefreshCoins();
    // The coin counter swells for a moment each time the run's coins go up.
    void StepCoinPulse();
    void StepCountdown();

    UILabel* scoreLabel = nullptr;
    UILabel* multiplierLabel = nullptr;
    UILabel* coinLabel = nullptr;
    UILabel* countdownStartingLabel = nullptr;
    UILabel* countdownLabel = nullptr;
    UIButton* pauseButton = nullptr;
    UIPowerupHandler* powerups_ = nullptr;
    UISliderInController* slideIns_ = nullptr;
    SlideinPowerupHelper* slideinPowerupHelper_ = nullptr;
    int gameStartedToken_ = 0;
    Vector2 _cachedCountdownLabelScale{0.0f};
    float _countdownSeconds = 0.0f;
    bool _countingDown = false;
    int score = -1;
    int shownCoins_ = -1;
    float coinPulseAge_ = kCoinPulseSeconds;
    Vector2 coinLabelScale_{1.0f};

  public:
    static constexpr float kCoinPulseSeconds = 0.22f;
    // How much larger the counter grows at the pulse's height (less with reduced motion).
    static constexpr float kCoinPulseGrowth = 0.28f;
    static constexpr float kCoinPulseGrowthReduced = 0.1f;
    [[nodiscard]] UILabel* coinCounter() const { return coinLabel; }

  private:
    int shownMultiplier_ = -1;
    HandedLayout handed_;
};

#pragma once
// "GetFreeRewardPopup": one gift of coins, keys or a power-up charge for the next run, handed over by
// the free-reward manager. The panel drops in while the backdrop darkens; only then do the take and
// close buttons act. Taking pays the gift into the profile once, saves, and runs the giver's completion
// action; closing pays nothing. Either starts the hide, during which no press counts.
#include "platform/routine.h"
#include "progression/free_reward_manager.h"
#include "ui/ui_base_screen.h"

class UIButton;
class UILabel;
class UISprite;

class GetFreeRewardPopup : public UIBaseScreen {
  public:
    static constexpr float kFadeSeconds = 0.3f;
    float delayGiftClick = 0.5f;

    void LoadFields(const SceneFields& fields) override;
    void Init() override;
    void Show() override;
    void Hide() override;
    void GetBtnOnClick();
    void CloseBtnOnClick();
    static void ShowHLInterstitial();

    [[nodiscard]] bool isRewardShowing() const { return isRewardShowing_; }
    // The buttons act now (panel in, not yet hiding).
    [[nodiscard]] bool ready() const { return ready_; }
    [[nodiscard]] const FreeRewardPopupData* popupData() const { return popupData_ ? &*popupData_ : nullptr; }

  private:
    Routine ShowRoutine();
    Routine HideRoutine();
    void SetButtons(bool on);

    UISprite* RewardMask = nullptr;
    UIWidget* RewardBG = nullptr;
    UIWidget* ShowRewardIcon = nullptr;
    UIWidget* RewardHeadstartIcons = nullptr;
    UIWidget* RewardScoreboosterIcons = nullptr;
    UIButton* closeBtn = nullptr;
    UIButton* getBtn = nullptr;
    UIWidget* finger = nullptr;
    UILabel* FreeMessageLabel = nullptr;
    bool isRewardShowing_ = false;
    bool ready_ = false;
    // A copy of the manager's record: a new gift asked for meanwhile does not change this one.
    std::optional<FreeRewardPopupData> popupData_;
    Scheduler::Id showing_ = 0;
    Scheduler::Id hiding_ = 0;
};

#pragma once
// "RankScreen", the weekly ranking: a high-score view (the player's own row and the leading players) and
// a medal view, switched by a pair of tabs. On showing it draws the record the profile holds, then asks
// the ranking service for a fresh list behind the loading popup; the reply handler stores what came and
// tells the player how it went on a tip that slides in ("Net Error", "Data Error.", "Get Successed." or
// the server's own message), unless the player dismissed the loading popup.
#include <deque>
#include <string>
#include <string_view>

#include "platform/routine.h"
#include "progression/top_run_reply.h"
#include "ui/ui_base_screen.h"
#include "ui/ui_slider_in_controller.h"

class MyMedalView;
class TopRunScrollView;
class UILabel;
class UIToggle;

class RankScreen : public UIBaseScreen {
  public:
    enum class RankPopupType { HighScore, Medal, None };
    using PullListResult = ::PullListResult;
    // Seconds of real time the loading popup waits for a reply before it closes by itself.
    static constexpr float kLoadingTimeoutSeconds = 8.0f;
    // Seconds a tip slides and stays.
    static constexpr float kTipSlideSeconds = 0.35f;
    static constexpr float kTipShowSeconds = 2.5f;

    RankPopupType type = RankPopupType::HighScore;
    TopRunScrollView* highScore = nullptr;
    MyMedalView* medal = nullptr;
    UIToggle* toggleScore = nullptr;
    UIToggle* toggleMedal = nullptr;  // the medal tab: on exactly when toggleScore is off
    Transform* rankLoading = nullptr;
    PullListResult result = PullListResult::None;
    float pullListTime = 0.0f;
    bool cancleShow = false;
    // The tabs' faces: the tab of the view shown, and the other one.
    Vector4 activeTabColor{0.95f, 0.67f, 0.1f, 1.0f};
    Vector4 inactiveTabColor{0.14f, 0.24f, 0.52f, 0.95f};

    void LoadFields(const SceneFields& fields) override;
    void Init() override;
    void Show() override;
    void Hide() override;
    void Update() override;
    void OnDestroy() override;

    void ChangeState(RankPopupType newType);
    void ToggleGroupChange();
    void SetCancelShow() { cancleShow = true; }
    void CloseLoadingPopup();
    // The reply handler.
    void PullListListener(const std::string& data);
    // Asks the ranking service for the list, behind the loading popup.
    void RequestList();
    void SliderIn(UISliderInController::SlideInType slideType, std::string_view message);
    [[nodiscard]] RankPopupType Type() const { return type; }

    // Draws the profile's record into both views.
    void ShowStoredRecord();
    // The tip on display, empty when none is.
    [[nodiscard]] std::string_view shownTip() const;
    [[nodiscard]] size_t queuedTips() const { return tips_.size(); }
    [[nodiscard]] bool closeLoadingPending() const;

  private:
    void ShowNextTip();
    Routine TipRoutine();
    // The loading popup's wait is over without a reply.
    void LoadingTimedOut();
    // Closes the front popup when it is the loading popup (and only then: another popup is not ours).
    void CloseLoadingPopupIfFront();
    // Sets both tabs' values and faces (a hidden screen has neither on).
    void SetTabs(bool scoreOn, bool medalOn);

    UIWidget* tipPanel_ = nullptr;
    UILabel* tipLabel_ = nullptr;
    std::deque<std::string> tips_;
    bool tipShowing_ = false;
    // When the loading popup closes by itself (real time); below 0 while no close is pending.
    float closeLoadingAt_ = -1.0f;
};

// The ranking screen's components, for the scene loader.
void RegisterRankComponents();

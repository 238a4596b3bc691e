#pragma once
// "Task_Popup" (also opened as "Task_popup"): the player's three current missions with a tick for each
// one done, what is left of the others, how much of the set is done, the set's number and what finishing
// the set earns: the next score multiplier, or a super mystery box once the multiplier is at its top. It
// only shows; the missions themselves are the mission manager's. A drawing is kept until something it
// shows changes, so reopening the popup redraws nothing.
#include <array>
#include <string>
#include <string_view>

#include "progression/tasks_manager.h"
#include "ui/ui_base_screen.h"

class UILabel;
class UIProgressBar;
class UISprite;
class UIToggle;
class UIWidget;

class TaskPopup : public UIBaseScreen {
  public:
    static constexpr int kMaxMultiplier = 30;

    void Init() override;
    void Show() override;
    // Redraws the missions when they changed since the last drawing.
    void RefreshContents();
    // Writes mission i's description into label and its number ("1".."3", empty once done) into number.
    void LabelAndNumberUpdate(int taskArrayNr, UILabel* sendTaskLabel, UILabel* sendTaskNumber);
    // Power-up kinds still to pick up for the one-of-each mission: 4 outside a run.
    [[nodiscard]] static int oneOfEach();

    // How often the missions were drawn (a reopening without change draws nothing).
    [[nodiscard]] int redraws() const { return redraws_; }

    // A text with its values: every "{0}" and "{1}" takes the value given.
    [[nodiscard]] static std::string FormatText(std::string_view text, std::string_view value0,
                                                std::string_view value1 = {});
    // A text with a fraction (0..1) as "{0}": "{0:P0}" reads as a whole percentage ("67%"), a plain "{0}"
    // the same.
    [[nodiscard]] static std::string FormatFraction(std::string_view text, double fraction);

  private:
    std::array<UIToggle*, 3> CheckBox_{};
    std::array<UIWidget*, 3> tick_{};  // the check mark drawn on a ticked box
    std::array<UILabel*, 3> Label_{};
    std::array<UILabel*, 3> Number_{};
    UIProgressBar* progressSlider_ = nullptr;
    UILabel* progressLabel_ = nullptr;
    UILabel* GoalLabel_ = nullptr;
    UILabel* goalLabelLine2_ = nullptr;
    UISprite* goalSprite_ = nullptr;
    UILabel* SetLabel_ = nullptr;
    UILabel* RewardExplanationLine1_ = nullptr;
    UILabel* RewardExplanationLine2_ = nullptr;
    UILabel* popupMainTitleLabel_ = nullptr;

    std::array<TaskInfo, 3> _cachedTaskInfo{};
    int _cachedTaskSet = 0;
    int cachedSetNumber_ = 0;
    int cachedMultiplier_ = 0;
    std::array<TaskInfo, 3> _currentTasks{};
    bool hasCached = false;
    int redraws_ = 0;
};

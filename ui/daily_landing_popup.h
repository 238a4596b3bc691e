#pragma once
// "DailyRewardsPopup": the daily landing award table, one row per day of the streak, and the button that
// takes today's award (through the free-reward popup) or says to come back tomorrow.
#include <vector>

#include "platform/scene.h"
#include "ui/ui_base_screen.h"

class UILabel;
class UISprite;

// One day of the landing table: its day number, what it gives, and whether it is today, past or ahead.
class DailyLandingHelp : public Component {
  public:
    void Awake() override;
    // Shows the award of day `dayId` (1-based); a chest shows no amount.
    void Init(int dayId);
    void Refresh();

    int dayIndex = 0;

  private:
    UILabel* dayLabel_ = nullptr;
    UILabel* amountLabel_ = nullptr;
    UISprite* icon_ = nullptr;
    UISprite* background_ = nullptr;
    GameObject* check_ = nullptr;
    GameObject* inactiveBackground_ = nullptr;
};

class DailyLandingPopup : public UIBaseScreen {
  public:
    void Init() override;
    void Show() override;
    void Refresh();
    // The receive button: hands today's award to the free-reward popup.
    void OnReceiceClick();

    std::vector<DailyLandingHelp*> helps;
    GameObject* receiveGo = nullptr;
    GameObject* waitTomorrowGo = nullptr;
};

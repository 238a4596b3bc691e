#pragma once
// The daily word's screen: the five-day ladder (one DayHelper per day, the fifth the top reward), the
// word with the letters collected so far, and the time left until the next word.
#include <string>
#include <vector>

#include "platform/scene.h"
#include "platform/scene_loader.h"
#include "platform/ui/ui_widget.h"
#include "ui/ui_base_screen.h"

class UILabel;
class UISprite;

// One day of the ladder.
class DayHelper : public Component, public SceneLoadable {
  public:
    enum class DayType { _notset = 0, regular = 1, lastDay = 2 };
    void LoadFields(const SceneFields& fields) override;
    void Awake() override;
    // Shows the day's reward amount unless it is a chest.
    void Init(int index);
    void RefreshDay();

    DayType dayType = DayType::_notset;
    int dayIndex = 0;  // 0-based
    bool UnlockColors = false;
    bool ForceActive = false;

  private:
    UILabel* dayLabel_ = nullptr;
    UILabel* rewardLabel_ = nullptr;
    UISprite* background_ = nullptr;
    GameObject* check_ = nullptr;
    GameObject* inactiveBackground_ = nullptr;
};

class DailyChallengeScreen : public UIBaseScreen {
  public:
    ~DailyChallengeScreen() override;
    void Init() override;
    void Show() override;
    void Refresh();

    std::vector<DayHelper*> days;

  private:
    GameObject* activeGroup_ = nullptr;
    GameObject* completedGroup_ = nullptr;
    UILabel* coinRewardLabel_ = nullptr;
    int wordToken_ = 0;
};

// The time left of the day's word: "<prefix> hh:mm:ss", redrawn when the whole second changes. At zero it
// renews the word (once after the game came back from the background, and once when it first reads zero).
class UIDailyTimer : public Component, public SceneLoadable {
  public:
    void LoadFields(const SceneFields& fields) override;
    void Awake() override;
    void Update() override;
    ~UIDailyTimer() override;

    std::string prefix;

  private:
    UILabel* label_ = nullptr;
    long long shownSeconds_ = -1;
    bool renewDue_ = true;
    int pauseToken_ = 0;
};

// "Next Challenge in" while today's word is complete, its own text otherwise.
class UIDailyTimerLabel : public Component {
  public:
    void Awake() override;
    void Update() override;

  private:
    UILabel* label_ = nullptr;
    std::string ownText_;
    int shown_ = -1;
};

// The day's word with the letters collected so far ("T R _ _ N"); on the in-run display it also slides
// in what a completed word paid.
class UIDailyWordLabel : public Component, public SceneLoadable {
  public:
    void LoadFields(const SceneFields& fields) override;
    void Awake() override;
    void OnEnable() override;
    ~UIDailyWordLabel() override;
    void ShowWord();

    bool announceRewards = false;

  private:
    void Announce(int type, int amount);
    UILabel* label_ = nullptr;
    std::string notice_;
    int letterToken_ = 0;
    int wordToken_ = 0;
    int rewardToken_ = 0;
};

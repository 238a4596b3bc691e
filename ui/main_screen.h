#pragma once
// "FrontUI", the main menu over the world: the play button, the player's best score, the wallet, the
// helmet count and the corner groups of entries to the other screens. A newcomer sees only the play
// button until the tutorial is done; afterwards the corner groups spring in from off screen each time
// the menu appears, and the popups held back meanwhile (the daily award, the mission hint) follow.
#include <vector>

#include "platform/event.h"
#include "ui/ui_base_screen.h"

class UILabel;

class MainScreen : public UIBaseScreen {
  public:
    static constexpr float kSpringStrength = 5.0f;
    static constexpr float kTweenDelay = 0.5f;  // seconds after the menu first appears

    static inline bool buttonsHaveTweened = false;
    static inline Event<> tweensHaveFinishedAnimating;

    void LoadFields(const SceneFields& fields) override;
    void Init() override;
    void Show() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Starts the corner groups' spring once the delay after the first call has passed; later calls
    // bring back the popups held while the menu animated in.
    void TweenAndHandle();
    [[nodiscard]] bool tweening() const { return tweening_; }

  private:
    struct Tweened {
        std::string name;
        Vector2 offset{0.0f};  // where it starts, relative to its place
        UIWidget* widget = nullptr;
        Vector2 home{0.0f};
    };
    void SetCornersShown(bool shown);
    void ShowHelmetCount();

    std::vector<Tweened> elementsToTween_;
    UILabel* bestLabel_ = nullptr;
    UILabel* helmetLabel_ = nullptr;
    UIWidget* playButton_ = nullptr;
    UIWidget* bottomPlay_ = nullptr;
    int shownBest_ = -1;
    bool tweening_ = false;
    bool tweenRequested_ = false;
    bool firstTween_ = true;
    bool initialized_ = false;
    float tweenStartsAt_ = 0.0f;
    int helmetToken_ = 0;
};

#pragma once
// "FrontUI", the main menu over the world: the play button, the player's best score, the wallet, the
// helmet count and the corner groups of entries to the other screens. A newcomer sees only the play
// button until the tutorial is done; afterwards the corner groups spring in from off screen each time
// the menu appears, and the popups held back meanwhile (the daily award, the mission hint) follow. The menu
// offers only what can be used: an entry whose screen or popup is still a "coming soon" placeholder is
// not shown, and a first-visit hint leading to one waits (its flags untouched) until it is built.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/event.h"
#include "platform/session_state.h"
#include "ui/ui_base_screen.h"

class UILabel;

class MainScreen : public UIBaseScreen {
  public:
    static constexpr float kSpringStrength = 5.0f;
    static constexpr float kTweenDelay = 0.5f;  // seconds after the menu first appears

    static inline SessionStatic<bool> buttonsHaveTweened = false;
    // Whether the screen or popup of that name is more than a placeholder; unset, the menu reads its
    // template.
    static inline SessionStatic<bool (*)(std::string_view name, bool popup)> destinationBuiltHook = nullptr;
    static inline SessionStatic<Event<>> tweensHaveFinishedAnimating;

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
    [[nodiscard]] bool DestinationBuilt(std::string_view name, bool popup);

  private:
    struct Tweened {
        std::string name;
        Vector2 offset{0.0f};  // where it starts, relative to its place
        UIWidget* widget = nullptr;
        Vector2 home{0.0f};
    };
    void SetCornersShown(bool shown);
    void ShowHelmetCount();
    void HideEntriesToPlaceholders();

    std::vector<Tweened> elementsToTween_;
    std::map<std::string, bool, std::less<>> built_;  // by folder and name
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

#pragma once
// The start-of-run buttons of the in-run display: the owned headstarts and score boosters slide in from
// the left as the run starts, and slide out again after five seconds, on the save-me offer, when the run
// ends or when the headstart's flight no longer takes a press. Each press uses one from the profile.
#include <string>
#include <vector>

#include "catalogues/prop_type.h"
#include "platform/event.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"
#include "platform/session_state.h"

class SlideinPowerupButton;
class UIButton;
class UILabel;

class SlideinPowerupHelper : public Component, public SceneLoadable {
  public:
    static constexpr float kHideAfterSeconds = 5.0f;
    static constexpr float kSlideSeconds = 0.3f;

    static inline SessionStatic<SlideinPowerupHelper*> instance = nullptr;
    static inline SessionStatic<Event<>> OnHeadstartActivated;
    static inline SessionStatic<Event<>> OnScoreBoostActivated;

    ~SlideinPowerupHelper() override;
    void LoadFields(const SceneFields& fields) override;
    void Awake() override;
    void Update() override;

    void ShowPowerups();
    void HidePowerups() { HidePowerups(false); }
    void HidePowerups(bool instant);
    void ShowPowerup(int index);
    void HidePowerup(bool instant, int index);
    void SlideinPowerupClicked(int index);
    void ScreenDidChange(std::string_view name);
    void OnGameEnded();
    // The jetpack's notice that the turbo headstart takes no more presses (its OnHidTurboHeadstartButtons):
    // connect it here once the jetpack raises it.
    void OnHidTurboHeadstartButtons() { HidePowerups(); }

    [[nodiscard]] const std::vector<SlideinPowerupButton*>& powerupButtons() const { return buttons_; }
    [[nodiscard]] bool IsShown(int index) const;
    [[nodiscard]] bool hidePending() const { return hideIn_ > 0.0f; }

    std::vector<PropType> types{PropType::headstart2000, PropType::scorebooster};
    Vector2 positionOff{-100.0f, 60.0f};
    Vector2 positionOn{50.0f, 60.0f};
    float yOff = 100.0f;
    int _currentHeadstartGear = 0;
    bool _hasInited = false;

  private:
    // A button's slide, stepped by Update: the buttons move every frame of a run's start, so the slides
    // are plain state rather than routines (a steady frame allocates nothing).
    struct SlideState {
        Vector2 from{0.0f}, to{0.0f};
        float t = 1.0f;  // 0..1 of kSlideSeconds; 1 when it stands
    };
    void Init();
    void CancelPendingHide() { hideIn_ = 0.0f; }
    void StartSlide(int index, Vector2 to);

    std::vector<SlideinPowerupButton*> buttons_;
    std::vector<SlideState> slides_;
    float hideIn_ = 0.0f;  // seconds until the pending hide; 0 when none is pending
    bool listeningForRunEnd_ = false;
    int runEndToken_ = 0;
    int screenToken_ = 0;
};

// One start-of-run button: its power-up type, the owned amount on it, and the press colouring.
class SlideinPowerupButton : public Component, public SceneLoadable {
  public:
    ~SlideinPowerupButton() override;
    void LoadFields(const SceneFields& fields) override;
    void Awake() override;
    void OnDisable() override;
    void Init(SlideinPowerupHelper& helper, int buttonIndex, PropType type);
    void RefreshAmount();

    [[nodiscard]] UIButton* button() const { return _background; }
    int index = 0;
    PropType propType = PropType::_notset;
    bool hasInit = false;
    Vector4 INACTIVE_BUTTON_BACKGROUND_COLOR{0.04f, 0.07f, 0.18f, 0.72f};
    Vector4 ACTIVE_BUTTON_BACKGROUND_COLOR{0.1f, 0.45f, 0.95f, 0.9f};

  private:
    UIButton* _background = nullptr;
    UILabel* _amount = nullptr;
    SlideinPowerupHelper* _helper = nullptr;
    int amountToken_ = 0;
};

#pragma once
// The sound option on the settings popup: a toggle that shows whether sound is on and turns it on or off
// at once. It draws a speaker with waves and "On" while sound is on, the speaker struck through and "Off"
// while it is off (and so does the row's speaker named by "rowIcon", so the row never shows waves while
// muted); every change goes through the settings, which set the listener's volume and store the choice.
#include <string>

#include "platform/scene.h"
#include "platform/scene_loader.h"

class UISprite;
class UIToggle;

class SoundButton : public Component, public SceneLoadable {
  public:
    // The toggle on the same object.
    UIToggle* on = nullptr;
    // The object name of a speaker beside the toggle (under the same parent) that follows it; optional.
    std::string rowIcon;

    void LoadFields(const SceneFields& fields) override;
    void Awake() override;
    // The popup is kept between openings: each showing reads the option again.
    void OnEnable() override;

    // Copies the toggle's value into the sound option.
    void ToggleValueChange();
    // Turn sound on / off, each only when it differs.
    void ClickON();
    void ClickOFF();

  private:
    // The toggle, found on first use.
    UIToggle* Toggle();
    // Shows the option without raising the toggle's change.
    void ShowOption();
    void ShowLook();
    bool subscribed_ = false;
};

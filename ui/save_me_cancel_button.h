#pragma once
// The save-me popup's cancel button: declines the offer, but not during the popup's first second (a tap
// meant for the run must not throw the offer away).
#include "platform/scene.h"

class SaveMePopup;
class UIButton;

class SaveMeCancelButton : public Component {
  public:
    static constexpr float kIgnoredAboveSeconds = 9.0f;
    SaveMePopup* saveMePopup = nullptr;

    void Awake() override;
    // Greyed out while it would be ignored, so that the wait is visible.
    void Update() override;
    void OnClick();
    // The back key on the popup.
    static void CloseSaveMe();

  private:
    UIButton* button_ = nullptr;
};

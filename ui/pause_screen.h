#pragma once
// "PauseUI": pauses the run while shown; resume goes back to the in-run display (which counts 3-2-1
// down before the run moves again), the menu button leaves the run for the main menu, the settings
// button opens the settings over the paused run (SettingsPopup::IsInPause is set while it is shown).
// After the application comes back from the background the resume button waits a second first.
#include "ui/ui_base_screen.h"

class PauseScreen : public UIBaseScreen {
  public:
    static constexpr float MIN_WAIT_TIME = 1.0f;

    void Init() override;
    void Show() override;
    void Hide() override;
    void Update() override;

    // Keeps the resume button off for MIN_WAIT_TIME seconds of real time.
    void WaitBeforeResume();
    [[nodiscard]] bool IsWaiting() const;

  private:
    UIButton* resumeButton_ = nullptr;
    float resumeAllowedAt_ = 0.0f;
};

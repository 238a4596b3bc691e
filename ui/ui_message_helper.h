#pragma once
// The in-run message label: shows a text, then after two seconds folds it away (its height to zero over
// 0.2 s), clears it and reports that the next message may come. Its clock is the label's own update, so a
// message hidden with the display (a pause, the save-me popup) waits where it was instead of being lost
// half way and holding the queue up for the rest of the launch.
#include <functional>
#include <string_view>

#include "platform/ui/ui_label.h"

class UIMessageHelper : public UILabel {
  public:
    static constexpr float kHoldSeconds = 2.0f;
    static constexpr float kFoldSeconds = 0.2f;
    static constexpr float kGoneSeconds = 0.7f;  // from the start of the fold until the next may come

    Vector4 shownColor{1.0f};
    std::function<void()> onFadedOut;

    void ShowMessage(std::string_view message, bool bigText);
    // The run is over or left: the label goes and takes its message with it, without reporting a fade.
    void DisableShowLabel();
    // The run is interrupted (paused, counting down, deciding on a revive): hidden, the message kept and its
    // clock stopped, or shown again when the run goes on.
    void SetTemporaryHidden(bool hidden);
    void Update() override;

    [[nodiscard]] bool showing() const { return showing_; }
    [[nodiscard]] bool hidden() const { return hidden_; }

  private:
    void Finish();
    bool hidden_ = false;
    bool showing_ = false;
    float elapsed_ = 0.0f;
    Vector2 restScale_{1.0f};
};

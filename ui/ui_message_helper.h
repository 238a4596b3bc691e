#pragma once
// The in-run message label: shows a text, then after two seconds folds it away (its height to zero over
// 0.2 s), clears it and reports that the next message may come.
#include <functional>
#include <string_view>

#include "platform/ui/ui_label.h"

class UIMessageHelper : public UILabel {
  public:
    Vector4 shownColor{1.0f};
    std::function<void()> onFadedOut;

    void ShowMessage(std::string_view message, bool bigText);
    // Hides the label (a popup or another screen is shown), remembering whether it had a text.
    void DisableShowLabel();
    void SetTemporaryHidden(bool hidden);

  private:
    Routine FadeOut();
    bool _wasPermanentlyHidden = false;
    Scheduler::Id fade_ = 0;
};

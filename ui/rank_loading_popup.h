#pragma once
// "RankLoadingPopup", shown while the ranking screen waits for its reply: a tip fades in for a few
// seconds. A tap on the background or the back key dismisses it; the ranking screen then still stores a
// reply that comes later but says nothing about it.
#include "platform/routine.h"
#include "ui/ui_base_screen.h"

class UIButton;
class UILabel;

class RankLoadingPopup : public UIBaseScreen {
  public:
    static constexpr float kTipSeconds = 3.0f;

    UIButton* bgBtn = nullptr;
    UILabel* tipLbl = nullptr;

    void Init() override;
    void Show() override;
    void Hide() override;
    void Update() override;
    void OnPress(bool pressed);

  private:
    Routine ShowTip();
};

#pragma once
// "FrontUI", the main menu over the world: the play button, the player's best score (the coins and keys
// are the wallet display's) and the entries to the other screens.
#include "ui/ui_base_screen.h"

class UILabel;

class MainScreen : public UIBaseScreen {
  public:
    static inline bool buttonsHaveTweened = false;

    void Init() override;
    void Show() override;
    void Update() override;

  private:
    UILabel* bestLabel_ = nullptr;
    UIWidget* playButton_ = nullptr;
    int shownBest_ = -1;
};

#pragma once
// The player's coins and keys in a screen's top corners, kept in step with the profile.
#include "platform/scene.h"

class UILabel;

class UIWalletDisplay : public Component {
  public:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    UILabel* coins_ = nullptr;
    UILabel* keys_ = nullptr;
    int shownCoins_ = -1, shownKeys_ = -1;
};

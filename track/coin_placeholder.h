#pragma once
// A single coin spot: borrows one coin from the pool while its piece is laid.
#include "platform/scene.h"

class CoinPlaceholder : public Component {
  public:
    void Awake() override;
    void OnActivate();
    void OnDeactivate();

    GameObject* coin = nullptr;
};

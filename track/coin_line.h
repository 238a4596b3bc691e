#pragma once
// A straight line of coins along its node's forward axis, borrowed from the pool when its piece is laid.
// Lines above the running height (roofs, flight) are top-level lines that stay hidden while the
// character is below them.
#include <vector>

#include "platform/scene.h"
#include "platform/scene_loader.h"

class CoinPool;
class CoinLineManager;

class CoinLine : public Component, public SceneLoadable {
  public:
    void LoadFields(const SceneFields& fields) override;
    void Awake() override;

    float length = 100.0f;
    float coinSpacing = 15.0f;
    float topLevelHight = 70.0f;
    std::vector<GameObject*> activeCoins;

    [[nodiscard]] int CoinCount() const;
    void OnActivate();
    void OnDeactivate();
    void RemoveCoins();
    void ToggleCoinVisibility(bool active);
    // Borrows and returns the line's full count once (at load), so that steady play grows no lists.
    void Prewarm();
};

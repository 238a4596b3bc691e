#pragma once
// The one shared store of coin objects: layouts borrow coins when their piece is laid and return them
// when it is removed. Every coin is created when the scene loads (nothing is created in steady play);
// idle coins wait switched off at (0, -1000, 0). The pool also spins the enabled rotating pickups.
#include <vector>

#include "platform/scene.h"
#include "platform/scene_loader.h"

class PickupRotate;

class CoinPool : public Component, public SceneLoadable {
  public:
    static CoinPool* Instance() { return SceneSingleton<CoinPool>::Get(); }
    void LoadFields(const SceneFields& fields) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

    // A coin, switched on, still parented to the pool; the caller parents, places and activates it.
    GameObject* GetCoin();
    // Takes a coin back (the caller has fired its deactivation hook). A coin already idle is refused.
    void Put(GameObject& coin);
    template <typename Range>
    void Put(const Range& coins) {
        for (GameObject* c : coins) Put(*c);
    }

    int numDeletedPerCleanup = 4;
    float cleanupIntervalInSeconds = 5.0f;
    // Coins created at load; the clean-up never trims below this.
    int prewarmCount = 400;
    std::vector<PickupRotate*> activeRotatePickups;
    std::vector<GameObject*> coins;  // idle
    int numberOfActiveCoins = 0;
    int numberOfActiveCoins_high = 0;
    Vector3 spawnPoint{0.0f, -1000.0f, 0.0f};
    Vector3 spawnSpacing{-20.0f, 0.0f, 0.0f};

    [[nodiscard]] int NumberOfActiveCoins() const { return numberOfActiveCoins; }
    // Coins the pool holds in all, idle and lent (tests, reports).
    [[nodiscard]] int totalCoins() const { return totalCoins_; }

  private:
    GameObject* CreateCoin();
    Routine CleanupRoutine();
    SceneFields::Json coinTemplate_;
    int totalCoins_ = 0;
    bool warnedGrowth_ = false;
};

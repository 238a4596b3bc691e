#pragma once
// The long magnet: a wide, far-reaching coin magnet that works while super shoes or a drifter helmet
// run. Coins touched by its trigger are collected after a delay that grows with their distance (they do
// not fly); any other pickup it touches is collected at once. Each user holds it on; it stays on while
// anyone holds it.
#include "core/variable.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"

class Character;
class Coin;
class Collider;
class Game;
class MagnetTrigger;

class LongMagnet : public Component, public SceneLoadable {
  public:
    static LongMagnet* Instance() { return SceneSingleton<LongMagnet>::Get(); }

    void LoadFields(const SceneFields& fields) override;
    void Awake() override;
    void Start() override;

    void Activate();
    void Deactivate();
    // True while a user still needs it: super shoes running, or a drifter helmet on.
    [[nodiscard]] bool ShouldBeActive() const;
    void CoinHit(Collider& collider);

    VariableBool longMagnetSuction;
    float pullSpeed = 200.0f;
    MagnetTrigger* coinMagnetLongCollider = nullptr;
    Character* character = nullptr;
    Game* game = nullptr;

  private:
    void OnSuctionChanged(bool on);
    Routine LongPull(Coin* coin);
    bool started_ = false;
};

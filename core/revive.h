#pragma once
// The revive after a save-me: a short particle burst with the revive jingle, the obstacles ahead are
// cleared, the run controller returns to running and the character hops up. Also the home of the skip
// routine's scheduler when an offer is declined.
#include "platform/event.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"

class Character;
class Game;
class Track;

class Revive : public Component, public SceneLoadable {
  public:
    static Revive* Instance() { return SceneSingleton<Revive>::Get(); }

    float WaitForParticlesDelay = 0.144f;
    float RemoveObstaclesDistance = 250.0f;  // world units at normal speed
    GameObject* reviveParticle = nullptr;
    Character* character = nullptr;
    Game* game = nullptr;
    Track* track = nullptr;

    Event<> OnRevive;
    Event<> OnSwitchToRunning;

    void LoadFields(const SceneFields& fields) override;
    void Awake() override;
    void Start() override;

    Routine ReviveNow();
    void SendRevive();
    void SendSkipRevive();

    // The take-off height of the revive hop: higher out of water.
    [[nodiscard]] static float HopHeight(bool fellIntoWater) { return fellIntoWater ? 30.0f : 15.0f; }
    // The stretch ahead cleared of obstacles at the current speed.
    [[nodiscard]] float ClearDistance() const;

  private:
    void Bind();
};

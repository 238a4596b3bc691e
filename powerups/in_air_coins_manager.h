#pragma once
// The jetpack's trail of air coins: a winding line that holds a lane, glides to a neighbouring one and
// holds again, laid one coin per frame from the shared coin pool and given back when the flight lands.
#include <vector>

#include "platform/scene.h"
#include "platform/scene_loader.h"

class Flypack;
class Track;

class InAirCoinsManager : public Component, public SceneLoadable {
  public:
    // A trail holds at most this many coins and curve keys; both are reserved once, so flights allocate
    // nothing. A longer trail (a very long jetpack) stops at the limit.
    static constexpr int kMaxCoins = 512;
    static constexpr int kMaxKeys = 1024;

    InAirCoinsManager();
    void LoadFields(const SceneFields& fields) override;
    void Awake() override;

    void Spawn(float startZ, float length, float height);
    void ReleaseCoins();

    // The trail's lateral position (track x, lanes at Track::GetTrackX) at track distance z.
    [[nodiscard]] float CurveX(float z) const;

    float stayInTrackDistance = 60.0f;
    float coinDistance = 30.0f;
    std::vector<GameObject*> coins;

  private:
    struct Key {
        float z;
        float x;
    };
    void AddKey(float z, float x);
    Routine PlaceCoins(float startZ, float length, float height);
    std::vector<Key> keys_;
    Scheduler::Id placing_ = 0;
};

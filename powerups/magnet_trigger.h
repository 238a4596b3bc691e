#pragma once
// A trigger volume carried by the runner for the coin magnets: it hands every collider that enters it to
// the one callback set by the magnet in use, and runs the magnet's pull routines (one per coin in flight,
// from the routine pool) on its own scheduler, so that they outlive the magnet's timer and stop with the
// scene. The object stays active; the magnets switch only its collider.
#include <functional>

#include "platform/scene.h"
#include "platform/scene_loader.h"

class Collider;

class MagnetTrigger : public Component, public SceneLoadable {
  public:
    // Coins in flight at once: room reserved so that a pull never allocates.
    static constexpr int kPullsInFlight = 64;

    // "pullSpeed" (units per second at the slowest game speed): the magnet that uses this trigger
    // takes it when it is a positive number; anything else is logged and the magnet keeps its own.
    void LoadFields(const SceneFields& fields) override;
    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
    void SetColliderEnabled(bool on);
    [[nodiscard]] bool ColliderEnabled() const;

    // Set by the magnet when it switches the trigger on; captures no more than a pointer, so that
    // assigning it allocates nothing.
    std::function<void(Collider&)> OnEnter;
    Collider* collider = nullptr;
    float pullSpeed = 0.0f;  // 0: the magnet's own
};

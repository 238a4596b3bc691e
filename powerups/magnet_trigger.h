#pragma once
// A trigger volume carried by the runner for the coin magnets: it hands every collider that enters it to
// the one callback set by the magnet in use, and runs the magnet's pull routines (one per coin in flight,
// from the routine pool) on its own scheduler, so that they outlive the magnet's timer and stop with the
// scene. The object stays active; the magnets switch only its collider.
#include <functional>

#include "platform/scene.h"

class Collider;

class MagnetTrigger : public Component {
  public:
    // Coins in flight at once: room reserved so that a pull never allocates.
    static constexpr int kPullsInFlight = 64;

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
    void SetColliderEnabled(bool on);
    [[nodiscard]] bool ColliderEnabled() const;

    // Set by the magnet when it switches the trigger on; captures no more than a pointer, so that
    // assigning it allocates nothing.
    std::function<void(Collider&)> OnEnter;
    Collider* collider = nullptr;
};

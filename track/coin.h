#pragma once
// A collectable coin: borrowed from the pool by a layout, collected when the character runs through it
// (in the same height band), then hidden until its layout returns it to the pool.
#include "powerups/i_pickup.h"

class Collider;

class Coin : public IPickup {
  public:
    void Awake() override;
    void OnTriggerEnter(Collider& other) override;

    // Counts the coin into the run once; later calls do nothing until it is activated again. A collected
    // coin keeps its collider: the magnet and the pool read it again when the coin is reused.
    void NotifyPickup(PickupParticles* particles) override;
    // Also puts the model back where the magnet found it.
    void OnActivate() override;

    [[nodiscard]] Transform* PivotTransform() const { return pivot; }

    Transform* pivot = nullptr;
    Vector3 initialPivotPosition{0.0f};
};

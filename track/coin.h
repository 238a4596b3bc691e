#pragma once
// A collectable coin: borrowed from the pool by a layout, collected when the character runs through it
// (in the same height band), then hidden until its layout returns it to the pool.
#include <vector>

#include "platform/scene.h"
#include "powerups/i_pickup.h"

class Collider;
class MeshRenderer;

class Coin : public Component, public IPickup {
  public:
    void Awake() override;
    void OnTriggerEnter(Collider& other) override;

    // Counts the coin into the run once; later calls do nothing until it is activated again.
    void NotifyPickup(PickupParticles* particles) override;
    void SetVisible(bool visible);
    void OnActivate();
    void OnDeactivate();

    [[nodiscard]] Transform* PivotTransform() const { return pivot; }
    [[nodiscard]] bool CanPickup() const { return canPickup; }

    Collider* pickupCollider = nullptr;
    Transform* pivot = nullptr;
    Vector3 initialPivotPosition{0.0f};
    bool canPickup = false;

  private:
    std::vector<MeshRenderer*> renderers_;
};

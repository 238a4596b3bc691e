#pragma once
// Anything on the track the character collects by running through it (coins, power-ups, keys, boxes). A
// pickup belongs to a track piece: it becomes collectable when its piece is laid, disappears when it is
// collected, and does its effect in NotifyPickup. The character calls NotifyPickup on contact in the same
// height band; `canPickup` makes a second call of one contact do nothing.
#include <vector>

#include "platform/scene.h"

class Collider;
class Glow;
class MeshRenderer;
class PickupParticles;

class IPickup : public Component {
  public:
    // Hooks the pickup to its object's TrackObject (added when missing), so that laying and removing the
    // piece reach OnActivate and OnDeactivate (virtually: a pickup's own versions apply).
    void Awake() override;

    // Switched on and collectable (a pickup placed by hand outside a piece's laying: a flight's rows).
    virtual void Activate();
    // Hidden, switched off and not collectable.
    virtual void Deactivate();
    virtual void OnActivate();
    virtual void OnDeactivate();
    // The base takes the pickup away: collider off, hidden, not collectable. Concrete pickups do their
    // effect first, only while `canPickup` holds, then call this.
    virtual void NotifyPickup(PickupParticles* particles);

    // The model's renderers and the glow (its renderer and the component) together.
    void SetVisible(bool visible);
    [[nodiscard]] bool CanPickup() const { return canPickup; }

    Collider* pickupCollider = nullptr;
    // The model's first renderer; SetVisible switches every renderer of the model, a box-built model
    // having several.
    MeshRenderer* meshRenderer = nullptr;
    Glow* glow = nullptr;
    bool canPickup = false;

  protected:
    std::vector<MeshRenderer*> renderers_;
};

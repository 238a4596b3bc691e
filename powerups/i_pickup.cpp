/*
 * Keeps a pickup's collider, visibility and canPickup flag in step as its track piece comes and
 * goes or the runner collects it; Awake must run first to find the parts and subscribe to the
 * piece.
 */
#include "powerups/i_pickup.h"

#include "platform/collider.h"
#include "platform/rendering.h"
#include "powerups/glow.h"
#include "track/track_object.h"

void IPickup::Awake() {
    pickupCollider = GetComponent<Collider>();
    gameObject().GetComponentsInChildren(renderers_, true);
    meshRenderer = renderers_.empty() ? nullptr : renderers_.front();
    glow = GetComponentInChildren<Glow>(true);
    TrackObject& hooks = TrackObject::On(gameObject());
    // Called through this, so a derived pickup's override runs.
    hooks.OnActivate.Subscribe([this] { OnActivate(); });
    hooks.OnDeactivate.Subscribe([this] { OnDeactivate(); });
}

void IPickup::SetVisible(bool visible) {
    for (MeshRenderer* r : renderers_) r->SetEnabled(visible);
    if (glow) glow->SetEnabled(visible);
}

void IPickup::Activate() {
    gameObject().SetActive(true);
    if (pickupCollider) pickupCollider->SetEnabled(true);
    SetVisible(true);
    canPickup = true;
}

void IPickup::Deactivate() {
    SetVisible(false);
    gameObject().SetActive(false);
    canPickup = false;
}

// Unlike Activate, leaves the object's own active state alone.
void IPickup::OnActivate() {
    if (pickupCollider) pickupCollider->SetEnabled(true);
    SetVisible(true);
    canPickup = true;
}

void IPickup::OnDeactivate() {
    SetVisible(false);
    canPickup = false;
}

void IPickup::NotifyPickup(PickupParticles*) {
    // The object stays active after collection; only contact and looks go, until the next
    // activation restores them.
    if (pickupCollider) pickupCollider->SetEnabled(false);
    SetVisible(false);
    canPickup = false;
}

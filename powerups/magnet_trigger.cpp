/*
 * Relays contacts from its collider to a settable callback and switches that collider on and off.
 * Awake has to find the collider first: while the pointer is null, SetColliderEnabled does nothing
 * and ColliderEnabled reports false.
 */
#include "powerups/magnet_trigger.h"

#include <cmath>
#include <string>

#include "platform/collider.h"
#include "platform/log.h"

void MagnetTrigger::LoadFields(const SceneFields& f) {
    float speed = 0.0f;
    if (!f.Read("pullSpeed", speed)) return;
    // Only a finite value above 0 reaches the field; a missing or rejected one leaves it as it
    // was.
    if (speed > 0.0f && std::isfinite(speed))
        pullSpeed = speed;
    else
        Log::Error("MagnetTrigger: pullSpeed must be a positive number of units per second, not " +
                   std::to_string(speed) + "; the magnet keeps its own");
}

void MagnetTrigger::Awake() {
    collider = GetComponent<Collider>();
    if (!collider) return LogFail("MagnetTrigger: '" + gameObject().name + "' has no collider");
    if (!collider->isTrigger || !collider->reportContacts)
        Log::Warning("MagnetTrigger: the collider of '" + gameObject().name +
                     "' must be a trigger that reports its contacts");
    // Off until a magnet runs.
    collider->SetEnabled(false);
    scheduler().Reserve(kPullsInFlight);
}

void MagnetTrigger::OnTriggerEnter(Collider& other) {
    // Calling an empty std::function throws, so contacts are dropped while no callback is set.
    if (OnEnter) OnEnter(other);
}

void MagnetTrigger::SetColliderEnabled(bool on) {
    if (collider) collider->SetEnabled(on);
}

bool MagnetTrigger::ColliderEnabled() const {
    return collider && collider->enabled();
}

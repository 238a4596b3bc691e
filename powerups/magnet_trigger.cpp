#include "powerups/magnet_trigger.h"

#include "platform/collider.h"
#include "platform/log.h"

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
    if (OnEnter) OnEnter(other);
}

void MagnetTrigger::SetColliderEnabled(bool on) {
    if (collider) collider->SetEnabled(on);
}

bool MagnetTrigger::ColliderEnabled() const {
    return collider && collider->enabled();
}

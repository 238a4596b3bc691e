/*
 * Turns a model as a function of time and track position. Awake picks the target and leaves the
 * component disabled; activation records z and enables it, which enters it in the coin pool's
 * list.
 */
#include "track/pickup_rotate.h"

#include "platform/time.h"
#include "track/coin_pool.h"
#include "track/track_object.h"

void PickupRotate::LoadFields(const SceneFields& f) {
    f.Read("target", targetPath_);
    f.Read("speed", speed);
    f.Read("rotatePhase", rotatePhase);
}

void PickupRotate::Awake() {
    if (!targetPath_.empty()) target = transform().Find(targetPath_);
    if (!target && transform().childCount() > 0) target = transform().GetChild(0);
    if (!target) target = &transform();
    baseRotation_ = target->localRotation;
    if (auto* hooks = gameObject().GetComponent<TrackObject>())
        hooks->OnActivate.Subscribe([this] { OnActivate(); });
    SetEnabled(false);
}

void PickupRotate::OnActivate() {
    z = transform().position().z;
    SetEnabled(true);
}

// listed_ keeps the entry single and is set only once a pool has taken it.
void PickupRotate::OnEnable() {
    CoinPool* pool = CoinPool::Instance();
    if (!pool || listed_) return;
    pool->activeRotatePickups.push_back(this);
    listed_ = true;
}

void PickupRotate::OnDisable() {
    CoinPool* pool = CoinPool::Instance();
    if (!pool || !listed_) return;
    std::erase(pool->activeRotatePickups, this);
    listed_ = false;
}

// Computed from absolute time, so no error builds up. At 0.9 degrees per unit, coins 100 units
// apart differ by 90 degrees.
void PickupRotate::PhasedRotate() {
    const float degrees = Time::time() * speed + z * rotatePhase;
    target->localRotation = glm::angleAxis(degrees * Mathf::Deg2Rad, Vec3::up) * baseRotation_;
}

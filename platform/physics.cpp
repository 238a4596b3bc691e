#include "platform/physics.h"

#include <algorithm>

#include "platform/character_controller.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"

namespace {
// How far inside a surface a ray may start and still hit it (at distance 0).
constexpr float kRayStartTolerance = 0.01f;

struct LiveCollider {
    Collider* collider;
    Bounds bounds;
};

struct Reporter {
    Collider* collider;
    bool live;
    Bounds bounds;
};

// The contact step's buffers, kept between steps so that steady frames allocate nothing.
struct ContactScratch {
    std::vector<LiveCollider> live;
    std::vector<float> liveMinZ, liveMaxZ;  // the live bounds' z ranges, for a cheap first test
    std::vector<Reporter> reporters;
    std::vector<uint64_t> current, previous;
    // Colliders whose contact sets are not empty: where the exits owed to a destroyed collider are found.
    std::vector<Collider*> reporting;
    // Room for a full track of colliders from the start: a new high-water mark in play would allocate.
    ContactScratch() {
        live.reserve(8192);
        liveMinZ.reserve(8192);
        liveMaxZ.reserve(8192);
        reporters.reserve(32);
        current.reserve(512);
        previous.reserve(512);
        reporting.reserve(64);
    }
};

ContactScratch& Scratch() {
    // Process-wide, not session state: every contact step clears these before use; kept for their capacity.
    static ContactScratch scratch;
    return scratch;
}

void Deliver(GameObject& object, Collider& other, bool enter) {
    const auto& components = object.components();
    // By index: a handler may add components to its object.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (enter)
            c->OnTriggerEnter(other);
        else
            c->OnTriggerExit(other);
    }
}

// Ray against the slabs of a box, narrowed by tEnter/tExit. False when the ray misses.
bool ClipToBox(const Vector3& o, const Vector3& d, const Bounds& b, float& tEnter, float& tExit) {
    const Vector3 lo = b.min(), hi = b.max();
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(d[axis]) < 1e-12f) {
            if (o[axis] < lo[axis] - kRayStartTolerance || o[axis] > hi[axis] + kRayStartTolerance)
                return false;
            continue;
        }
        float t1 = (lo[axis] - o[axis]) / d[axis];
        float t2 = (hi[axis] - o[axis]) / d[axis];
        if (t1 > t2) std::swap(t1, t2);
        tEnter = std::max(tEnter, t1);
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return false;
    }
    return true;
}

// Narrows the ray further to the part below a ramp's sloped top.
bool ClipToRampTop(const Vector3& o, const Vector3& d, const RampSurface& s, float& tEnter, float& tExit) {
    const float slope = s.slope();
    if (!std::isfinite(slope)) return true;
    const int a = s.riseAxis;
    const float lowEnd =
        s.riseSign > 0.0f ? s.box.center[a] - s.box.extents[a] : s.box.center[a] + s.box.extents[a];
    const float bottom = s.box.center.y - s.box.extents.y;
    // f(p) <= 0 below the slope: height above the bottom minus the slope's height there.
    const float f0 = (o.y - bottom) - slope * s.riseSign * (o[a] - lowEnd);
    const float fd = d.y - slope * s.riseSign * d[a];
    if (std::abs(fd) < 1e-12f) return f0 <= kRayStartTolerance;
    const float t = -f0 / fd;
    if (fd < 0.0f)
        tEnter = std::max(tEnter, t);
    else
        tExit = std::min(tExit, t);
    return tEnter <= tExit;
}
}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      bool includeTriggers) {
    const float length = glm::length(direction);
    if (!(length > 0.0f)) return false;
    const Vector3 d = direction / length;
    Collider* best = nullptr;
    float bestDistance = maxDistance;
    PoseCache poses;
    for (Collider* c : Collider::All()) {
        if (c->isTrigger && !includeTriggers) continue;
        if (!c->isActiveAndEnabled()) continue;
        float tEnter = -Mathf::Infinity, tExit = Mathf::Infinity;
        const auto* ramp = dynamic_cast<const RampCollider*>(c);
        if (ramp) {
            const RampSurface s = ramp->surface();
            if (!ClipToBox(origin, d, s.box, tEnter, tExit) || !ClipToRampTop(origin, d, s, tEnter, tExit))
                continue;
        } else if (!ClipToBox(origin, d, c->BoundsAt(poses.Of(c->transform())), tEnter, tExit)) {
            continue;
        }
        if (tExit < 0.0f || tEnter < -kRayStartTolerance) continue;  // behind, or the origin is inside
        const float t = std::max(tEnter, 0.0f);
        if (t > bestDistance || (best && t == bestDistance)) continue;  // ties go to the older collider
        best = c;
        bestDistance = t;
    }
    if (!best) return false;
    hit.collider = best;
    hit.distance = bestDistance;
    hit.point = origin + d * bestDistance;
    return true;
}

void Physics::ContactStep(Scene& scene) {
    ContactScratch& s = Scratch();
    const auto& all = Collider::All();
    // Written by index into buffers sized once: this loop runs over every collider each frame.
    if (s.live.size() < all.size()) {
        s.live.resize(all.size());
        s.liveMinZ.resize(all.size());
        s.liveMaxZ.resize(all.size());
    }
    s.reporters.clear();
    size_t liveCount = 0;
    // The state at the start of the step decides the whole step; handlers that switch colliders on or off
    // are seen at the next one.
    PoseCache poses;
    for (Collider* c : all) {
        if (c->scene_ != &scene) continue;
        const bool live = c->isActiveAndEnabled();
        if (live) {
            const Bounds b = c->BoundsAt(poses.Of(c->transform()));
            s.live[liveCount] = {c, b};
            s.liveMinZ[liveCount] = b.center.z - b.extents.z;
            s.liveMaxZ[liveCount] = b.center.z + b.extents.z;
            ++liveCount;
        }
        if (c->reportContacts || c->listedAsReporting_)
            s.reporters.push_back(
                {c, live && c->reportContacts, live ? s.live[liveCount - 1].bounds : Bounds{}});
    }

    for (const Reporter& r : s.reporters) {
        Collider& self = *r.collider;
        s.current.clear();
        if (r.live) {
            const GameObject* own = &self.gameObject();
            const float minZ = r.bounds.center.z - r.bounds.extents.z;
            const float maxZ = r.bounds.center.z + r.bounds.extents.z;
            const size_t n = liveCount;
            for (size_t i = 0; i < n; ++i) {
                if (s.liveMinZ[i] >= maxZ || s.liveMaxZ[i] <= minZ) continue;
                const LiveCollider& other = s.live[i];
                if (&other.collider->gameObject() == own || !r.bounds.Overlaps(other.bounds)) continue;
                s.current.push_back(other.collider->creationIndex());  // ascending: the registry's order
            }
        }
        s.previous.assign(self.contacts_.begin(), self.contacts_.end());
        self.contacts_.assign(s.current.begin(), s.current.end());
        SetListed(self, !self.contacts_.empty());

        // Leaves first, then new overlaps; both lists are ascending, so each goes in creation order.
        for (uint64_t id : s.previous)
            if (!std::binary_search(s.current.begin(), s.current.end(), id))
                if (Collider* other = Collider::Find(scene, id)) {
                    Deliver(self.gameObject(), *other, false);
                    if (!other->reportContacts) Deliver(other->gameObject(), self, false);
                }
        for (uint64_t id : s.current)
            if (!std::binary_search(s.previous.begin(), s.previous.end(), id))
                if (Collider* other = Collider::Find(scene, id)) {
                    Deliver(self.gameObject(), *other, true);
                    if (!other->reportContacts) Deliver(other->gameObject(), self, true);
                }
    }
}

void Physics::ColliderDestroyed(Collider& gone) {
    ContactScratch& s = Scratch();
    const uint64_t id = gone.creationIndex();
    // Reporters that still overlap it hear it leave; the destroyed object itself hears nothing.
    for (size_t i = 0; i < s.reporting.size(); ++i) {
        Collider* r = s.reporting[i];
        if (r == &gone || r->scene_ != gone.scene_) continue;
        auto it = std::lower_bound(r->contacts_.begin(), r->contacts_.end(), id);
        if (it == r->contacts_.end() || *it != id) continue;
        r->contacts_.erase(it);
        Deliver(r->gameObject(), gone, false);
        if (r->contacts_.empty()) {
            SetListed(*r, false);
            --i;
        }
    }
    // A destroyed reporter leaves everything it overlapped.
    if (!gone.contacts_.empty()) {
        s.previous.assign(gone.contacts_.begin(), gone.contacts_.end());
        gone.contacts_.clear();
        SetListed(gone, false);
        for (uint64_t otherId : s.previous)
            if (Collider* other = Collider::Find(*gone.scene_, otherId))
                if (!other->reportContacts) Deliver(other->gameObject(), gone, false);
    }
}

void Physics::ColliderDeleted(Collider& gone) {
    gone.contacts_.clear();
    SetListed(gone, false);
}

void Physics::SetListed(Collider& c, bool listed) {
    if (c.listedAsReporting_ == listed) return;
    c.listedAsReporting_ = listed;
    auto& reporting = Scratch().reporting;
    if (listed)
        reporting.push_back(&c);
    else
        std::erase(reporting, &c);
}

void RegisterPhysicsComponents() {
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
    ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider");
    ComponentRegistry::Register<RampCollider>("RampCollider");
    ComponentRegistry::Register<CharacterController>("CharacterController");
}

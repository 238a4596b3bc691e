/*
 * Keeps the registry of awake colliders and computes their world bounds and ramp surfaces. Awake
 * inserts a collider in creation order and the destructor removes it; Find and the destructor rely
 * on that order for their binary searches. Each shape supplies only a local box, which BoundsAt
 * scales, rotates and moves into an axis-aligned world box. Ramps build on those bounds to give a
 * slope and a height along one horizontal axis.
 */
#include "platform/collider.h"

#include <algorithm>

#include "platform/physics.h"
#include "platform/session_state.h"

namespace {
std::vector<Collider*>& Registry() {
    static SessionStatic<std::vector<Collider*>> registry;
    return registry;
}

bool ByCreation(const Collider* a, uint64_t index) {
    return a->creationIndex() < index;
}

}  // namespace

// ---- Collider ----

Collider::~Collider() {
    // A collider that never awoke was not put in the registry, so there is nothing to remove.
    if (!registered_) return;
    auto& all = Registry();
    // The search finds the first collider with this creation index; the walk then compares
    // pointers, so another collider sharing the index is not erased by mistake.
    auto it = std::lower_bound(all.begin(), all.end(), creationIndex(), ByCreation);
    while (it != all.end() && *it != this) ++it;
    if (it != all.end()) all.erase(it);
    if (listedAsReporting_) Physics::ColliderDeleted(*this);
}

// This is the live registry, not a copy: a collider that awakes or is deleted during a loop over
// it invalidates the loop's iterators.
const std::vector<Collider*>& Collider::All() {
    return Registry();
}

Collider* Collider::Find(const Scene& scene, uint64_t index) {
    const auto& all = Registry();
    // Colliders of different scenes may share an index, so the whole run of equal indices is
    // checked for the right scene.
    for (auto it = std::lower_bound(all.begin(), all.end(), index, ByCreation);
         it != all.end() && (*it)->creationIndex() == index; ++it)
        if ((*it)->scene_ == &scene) return *it;
    return nullptr;
}

void Collider::Awake() {
    // A second Awake would insert the same pointer twice, and the destructor erases only one
    // entry.
    if (registered_) return;
    scene_ = &scene();
    registered_ = true;
    if (reportContacts) contacts_.reserve(128);  // what it overlaps in play never makes it allocate
    // Colliders awake in creation order, so this is almost always an append; a collider made inside
    // another's Awake still lands in its place.
    auto& all = Registry();
    auto it = all.end();
    while (it != all.begin() && (*(it - 1))->creationIndex() > creationIndex()) --it;
    all.insert(it, this);
}

void Collider::OnDestroy() {
    Physics::ColliderDestroyed(*this);
}

void Collider::LoadFields(const SceneFields& fields) {
    fields.Read("isTrigger", isTrigger);
    fields.Read("center", center);
    fields.Read("reportContacts", reportContacts);
}

Bounds Collider::bounds() const {
    return BoundsAt(WorldPose::Of(transform()));
}

Bounds Collider::BoundsAt(const WorldPose& pose) const {
    const Bounds local = LocalBox();
    // The absolute value keeps the half-size non-negative when an axis is mirrored by a negative
    // scale.
    const Vector3 half = glm::abs(pose.scale * local.extents);
    if (pose.unrotated()) return Bounds{pose.position + pose.scale * local.center, half};
    // glm indexes columns first, so r[1][0] is the share of local y in world x. A box with
    // half-size (1, 1, 1) turned 45 degrees about y gets extents of about 1.41 in x and z, and 1
    // in y.
    const glm::mat3 r = glm::mat3_cast(pose.rotation);
    // Half-size of a rotated box along each world axis: the absolute rotation applied to the half-size.
    const Vector3 extents(
        std::abs(r[0][0]) * half.x + std::abs(r[1][0]) * half.y + std::abs(r[2][0]) * half.z,
        std::abs(r[0][1]) * half.x + std::abs(r[1][1]) * half.y + std::abs(r[2][1]) * half.z,
        std::abs(r[0][2]) * half.x + std::abs(r[1][2]) * half.y + std::abs(r[2][2]) * half.z);
    return Bounds{pose.position + r * (pose.scale * local.center), extents};
}

// ---- shapes ----

void BoxCollider::LoadFields(const SceneFields& fields) {
    Collider::LoadFields(fields);
    fields.Read("size", size);
}

Bounds BoxCollider::LocalBox() const {
    return Bounds{center, glm::abs(size) * 0.5f};
}

void CapsuleCollider::LoadFields(const SceneFields& fields) {
    Collider::LoadFields(fields);
    fields.Read("radius", radius);
    fields.Read("height", height);
}

Bounds CapsuleCollider::LocalBox() const {
    const float r = std::abs(radius);
    // A capsule shorter than its diameter is a sphere.
    const float halfHeight = std::max(std::abs(height) * 0.5f, r);
    return Bounds{center, Vector3(r, halfHeight, r)};
}

void RampCollider::LoadFields(const SceneFields& fields) {
    Collider::LoadFields(fields);
    fields.Read("size", size);
}

Bounds RampCollider::LocalBox() const {
    return Bounds{center, glm::abs(size) * 0.5f};
}

RampSurface RampCollider::surface() const {
    RampSurface s;
    s.box = bounds();
    const Vector3 rise = WorldPose::Of(transform()).rotation * Vec3::forward;
    // Only x and z are compared, so a tilt does not select the vertical axis; a tie goes to z.
    if (std::abs(rise.x) > std::abs(rise.z)) {
        s.riseAxis = 0;
        s.riseSign = Mathf::Sign(rise.x);
    } else {
        s.riseAxis = 2;
        s.riseSign = Mathf::Sign(rise.z);
    }
    return s;
}

float RampSurface::slope() const {
    const float run = box.extents[riseAxis] * 2.0f;
    // A ramp without length counts as infinitely steep, which puts it above the character
    // controller's slope limit.
    return run > 0.0f ? box.extents.y * 2.0f / run : Mathf::Infinity;
}

float RampSurface::HeightAt(float u) const {
    const float lo = box.center[riseAxis] - box.extents[riseAxis];
    const float run = box.extents[riseAxis] * 2.0f;
    const float bottom = box.center.y - box.extents.y;
    // Without a run there is no position to interpolate, so the full height is returned instead of
    // dividing by zero.
    if (run <= 0.0f) return bottom + box.extents.y * 2.0f;
    float t = (u - lo) / run;
    // For a rise towards the negative side the fraction is flipped. With a box from -5 to 5,
    // bottom 0 and height 4, u = -2.5 gives t = 0.25, flipped to 0.75, so the height is 3.
    if (riseSign < 0.0f) t = 1.0f - t;
    return bottom + box.extents.y * 2.0f * Mathf::Clamp01(t);
}

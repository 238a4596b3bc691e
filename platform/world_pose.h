#pragma once
// The world position, rotation and lossy scale of a transform, composed level by level: what collider
// bounds are measured from. Exact without skew (a rotated child of a non-uniformly scaled parent is
// treated as unskewed), and much cheaper than the transform's matrix path, which matters when the
// contact step measures every collider each frame.
#include "platform/math.h"
#include "platform/scene.h"

struct WorldPose {
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 scale{1.0f};

    [[nodiscard]] bool unrotated() const {
        return rotation.w == 1.0f && rotation.x == 0.0f && rotation.y == 0.0f && rotation.z == 0.0f;
    }
    [[nodiscard]] bool unscaled() const { return scale == Vec3::one; }

    // The pose of child, a child of the transform whose pose this is. Most track objects are neither
    // turned nor scaled, so those cases skip the quaternion work.
    [[nodiscard]] WorldPose Child(const Transform& child) const {
        if (unrotated() && unscaled())
            return {position + child.localPosition, child.localRotation, child.localScale};
        const Vector3 offset = unscaled() ? child.localPosition : scale * child.localPosition;
        return {position + (unrotated() ? offset : rotation * offset),
                unrotated() ? child.localRotation : rotation * child.localRotation,
                unscaled() ? child.localScale : scale * child.localScale};
    }

    [[nodiscard]] static WorldPose Of(const Transform& t) {
        if (!t.parent()) return {t.localPosition, t.localRotation, t.localScale};
        return Of(*t.parent()).Child(t);
    }
};

// Poses for one pass over many colliders: the parent's pose is kept while siblings follow each other (the
// colliders of a track piece are created together). Make one per pass; it is stale once anything moves.
class PoseCache {
  public:
    [[nodiscard]] WorldPose Of(const Transform& t) {
        const Transform* p = t.parent();
        if (!p) return {t.localPosition, t.localRotation, t.localScale};
        if (p != parent_) {
            parent_ = p;
            parentPose_ = WorldPose::Of(*p);
        }
        return parentPose_.Child(t);
    }

  private:
    const Transform* parent_ = nullptr;
    WorldPose parentPose_;
};

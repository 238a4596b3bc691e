#pragma once
// An axis-aligned box in world space, given by its centre and half-size: what colliders report and what
// the contact rules measure (overlap widths, heights, depths).
#include "platform/math.h"

struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};  // half the size on each axis, never negative

    [[nodiscard]] static Bounds FromMinMax(const Vector3& lo, const Vector3& hi) {
        return Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }
    [[nodiscard]] Vector3 min() const { return center - extents; }
    [[nodiscard]] Vector3 max() const { return center + extents; }
    [[nodiscard]] Vector3 size() const { return extents * 2.0f; }

    // Closed-box test: boxes that only touch along a face, edge or corner do intersect.
    [[nodiscard]] bool Intersects(const Bounds& other) const {
        const Vector3 d = glm::abs(center - other.center);
        const Vector3 reach = extents + other.extents;
        return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
    }
    // Open-box test: the boxes share some volume; touching faces do not count. Trigger contacts use this,
    // so that a trigger resting exactly on the ground does not touch it.
    [[nodiscard]] bool Overlaps(const Bounds& other) const {
        const Vector3 d = glm::abs(center - other.center);
        const Vector3 reach = extents + other.extents;
        return d.x < reach.x && d.y < reach.y && d.z < reach.z;
    }
    // Points on the surface are contained.
    [[nodiscard]] bool Contains(const Vector3& p) const {
        const Vector3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    void Encapsulate(const Bounds& other) {
        *this = FromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
    }
};

#pragma once
// The character's capsule controller: moves its object with collisions against the scene's solid
// colliders and knows whether the character stands on something.
#include <cstdint>

#include "platform/bounds.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"

class Collider;

// What the last move touched; bits combine.
enum class CollisionFlags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };

[[nodiscard]] constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
[[nodiscard]] constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
    return a = a | b;
}
[[nodiscard]] constexpr bool HasFlag(CollisionFlags flags, CollisionFlags bit) {
    return (flags & bit) != CollisionFlags::None;
}

// Moves its object's transform with collisions. The capsule is treated as an upright box: radius is the
// half-width in x and z, height the full height (a rolling character's 4-unit-high shape keeps its feet
// on the ground), centre the offset from the object's position; the object's rotation and scale do not
// change it. It collides with the active, enabled, solid colliders of its scene, except those on its own
// object and its children: it is blocked and slides along them, steps up onto anything whose top is at
// most stepOffset above its feet, walks up ramps no steeper than slopeLimit and follows them (and small
// drops) down while it stands, lands on tops and stops under ceilings. Moves are split into steps of at
// most one unit and every step is swept, so a fast move cannot pass through a thin wall. A solid it
// already overlaps at the start of a move does not hold it (it can walk out).
// Scene fields: "radius", "height", "center", "stepOffset", "slopeLimit" (degrees), "skinWidth".
class CharacterController : public Component, public SceneLoadable {
  public:
    float radius = 3.0f;
    float height = 10.0f;
    Vector3 center{0.0f, 5.0f, 0.0f};
    float stepOffset = 2.0f;
    float slopeLimit = 50.0f;  // degrees
    float skinWidth = 0.08f;   // how close below the feet a top counts as standing on it

    // Does nothing (and changes no state) while the controller is disabled or its object is off: the
    // game then moves the transform itself.
    CollisionFlags Move(const Vector3& motion);
    // The last move ended resting on something below: it was not an upward move, and a top lies within
    // skinWidth under the feet (a downward move that was stopped ends exactly on one).
    [[nodiscard]] bool isGrounded() const { return grounded_; }
    [[nodiscard]] CollisionFlags collisionFlags() const { return flags_; }
    // The solid that stopped the last move going forward (along +z), or null when nothing did. Valid until
    // the next move: the run reads it to tell a runner held in place by a wall from one that is running.
    [[nodiscard]] Collider* forwardBlocker() const { return forwardBlocker_; }
    // The controller's box in world space.
    [[nodiscard]] Bounds bounds() const;

    void LoadFields(const SceneFields& fields) override;

  private:
    bool grounded_ = false;
    CollisionFlags flags_ = CollisionFlags::None;
    Collider* forwardBlocker_ = nullptr;
};

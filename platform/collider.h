#pragma once
// Colliders: the solid and trigger shapes on scene objects that the character controller, ray casts and
// trigger contacts work with, and the registry that keeps every live collider in creation order.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bounds.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"
#include "platform/world_pose.h"

// A shape on a scene object. Solid colliders stop the character controller and are hit by ray casts;
// triggers only take part in contacts (and in ray casts that ask for them). The world bounds follow the
// object's transform (position, rotation and lossy scale) at the moment they are asked for.
// Scene fields: "isTrigger", "center", "reportContacts", plus the shape's own.
class Collider : public Component, public SceneLoadable {
  public:
    ~Collider() override;

    bool isTrigger = false;
    Vector3 center{0.0f};  // the shape's centre in the object's local space
    // A collider that reports its contacts: the physics contact step tells its object's components (and
    // the other collider's) about every collider it starts or stops overlapping. Meant to be set when the
    // collider is created (the character's trigger capsule sets it).
    bool reportContacts = false;

    // World axis-aligned bounds of the shape.
    [[nodiscard]] virtual Bounds bounds() const;
    // The bounds with the object at pose: for callers that measure many colliders and share the poses of
    // their parents.
    [[nodiscard]] Bounds BoundsAt(const WorldPose& pose) const;
    [[nodiscard]] const std::string& name() const { return gameObject().name; }
    [[nodiscard]] const std::string& tag() const { return gameObject().tag; }
    [[nodiscard]] int layer() const { return gameObject().layer; }
    [[nodiscard]] bool CompareTag(std::string_view t) const { return gameObject().CompareTag(t); }

    // Every live collider of every scene, ordered by creation (component creation index). A collider
    // joins when it awakes and leaves when it is deleted.
    [[nodiscard]] static const std::vector<Collider*>& All();
    // The collider of scene with that component creation index, or null once it has been deleted: how
    // the contact step holds on to colliders across frames without dangling pointers.
    [[nodiscard]] static Collider* Find(const Scene& scene, uint64_t creationIndex);

    void LoadFields(const SceneFields& fields) override;
    void Awake() override;
    // An exit is owed to every collider that still counts this one as overlapped; it is paid here, while
    // both objects still exist (see Physics::ContactStep).
    void OnDestroy() override;

  protected:
    Collider() = default;
    // The shape's box in the object's local space, centre included, before the world pose is applied.
    [[nodiscard]] virtual Bounds LocalBox() const = 0;

  private:
    friend class Physics;
    const Scene* scene_ = nullptr;  // kept from Awake: the destructor must not reach into the object
    bool registered_ = false;
    bool listedAsReporting_ = false;  // in the physics list of colliders with recorded contacts
    // Creation indices of the colliders overlapped at the last contact step, ascending (reporters only).
    std::vector<uint64_t> contacts_;
};

// A box of "size" (local units, default 1 on each side) around "center".
class BoxCollider : public Collider {
  public:
    Vector3 size{1.0f};
    void LoadFields(const SceneFields& fields) override;

  protected:
    [[nodiscard]] Bounds LocalBox() const override;
};

// A capsule along the local y axis of "radius" and total "height" (hemispheres included) around "center".
// Everything that uses it treats it as its bounding box.
class CapsuleCollider : public Collider {
  public:
    float radius = 0.5f;
    float height = 2.0f;
    void LoadFields(const SceneFields& fields) override;

  protected:
    [[nodiscard]] Bounds LocalBox() const override;
};

// The walkable top of a ramp in world space: over its box the top rises along riseAxis (0 = x, 2 = z),
// towards riseSign, from the box's bottom at the low end to the box's top at the high end.
struct RampSurface {
    Bounds box;
    int riseAxis = 2;
    float riseSign = 1.0f;

    // Rise per unit of run.
    [[nodiscard]] float slope() const;
    // Height of the top at world coordinate u along riseAxis (held at the ends outside the box).
    [[nodiscard]] float HeightAt(float u) const;
};

// A solid wedge in a box of "size" around "center": its top rises along the object's forward axis (+z)
// from height 0 at the front face to the full height at the back face, so that the character can run
// up onto a train roof. The bounds are the whole box.
class RampCollider : public Collider {
  public:
    Vector3 size{1.0f};
    void LoadFields(const SceneFields& fields) override;
    // The rise follows the object's forward axis, snapped to the nearest horizontal world axis.
    [[nodiscard]] RampSurface surface() const;

  protected:
    [[nodiscard]] Bounds LocalBox() const override;
};

#pragma once
// Scene queries and trigger contacts over the collider registry: ray casts, and the contact step that the
// frame loop runs after the late updates.
#include "platform/collider.h"
#include "platform/math.h"

class Scene;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{0.0f};
    float distance = 0.0f;
};

// Physics queries and the contact step. Stateless for callers; the contact step keeps its scratch buffers
// so that steady frames allocate nothing.
class Physics {
  public:
    // The first active, enabled collider along the ray (any live scene) within maxDistance: boxes and
    // capsules by their bounds, ramps by their sloped top. A collider the origin lies inside is not hit
    // (the origin may sit up to a hundredth of a unit inside a surface and still hit it at distance 0,
    // so that a ray from the feet of a character standing on a roof finds the roof). Triggers are
    // skipped unless includeTriggers. False, with hit untouched, when nothing is hit.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, bool includeTriggers = false);

    // Trigger contacts of one frame (install with scene.SetContactStep(&Physics::ContactStep)). For every
    // collider with reportContacts, in creation order: the active and enabled colliders of the scene whose
    // bounds share volume with it (touching faces do not count; colliders on its own object are skipped)
    // are compared with the previous step's set. Each leave is delivered as OnTriggerExit(other), then each
    // new overlap as OnTriggerEnter(other), each in the other colliders' creation order, to every active
    // and enabled component of the reporting collider's object; the mirror call, with the reporting
    // collider, goes to the other collider's object's components (so a tunnel volume hears the character
    // enter). When the other collider reports contacts itself, the mirror is left to its own step, so that
    // each side hears of a pair once.
    // Decision: switching off (deactivating the object or disabling the collider) ends its contacts: an
    // overlapped collider switched off, or destroyed, is reported as left at the next contact step (a
    // collider deleted before that step is reported as left while it is being destroyed), and a reporting
    // collider switched off reports leaving everything it overlapped. The shed and underpass sets of the
    // game stay consistent this way. Components of switched-off or destroyed objects hear nothing.
    static void ContactStep(Scene& scene);

  private:
    friend class Collider;
    // From Collider::OnDestroy: pays the exits owed for the collider while its object still exists.
    static void ColliderDestroyed(Collider& gone);
    // From the collider's destructor: bookkeeping only, no deliveries.
    static void ColliderDeleted(Collider& gone);
    static void SetListed(Collider& c, bool listed);
};

// Makes the collider and controller types known to the scene loader: "BoxCollider", "CapsuleCollider",
// "RampCollider", "CharacterController".
void RegisterPhysicsComponents();

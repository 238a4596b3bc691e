// The character's contacts: the facts of what its trigger capsule touches go to the contact rules
// (contact_outcome.h), which decide between a pickup, a harmless pass, a bounce back to the previous lane,
// a stumble and a crash; here those decisions are carried out. And the stumble timing.
#include <algorithm>
#include <cmath>

#include "character/character.h"
#include "character/contact_outcome.h"
#include "character/following_guard.h"
#include "character/running.h"
#include "core/game.h"
#include "core/layers.h"
#include "core/my_tween.h"
#include "platform/character_controller.h"
#include "platform/collider.h"
#include "platform/time.h"
#include "powerups/character_attachment_collection.h"
#include "powerups/helmet.h"
#include "powerups/i_pickup.h"
#include "powerups/super_shoes.h"
#include "track/track.h"

Character::ObstacleType Character::ObstacleTypeByTag(const std::string& tag) {
    return ::ObstacleTypeByTag(tag);
}

// Places the middle of the overlap along the obstacle's width, measured from its low x edge, not
// along the runner's. The outer bands are each w wide: with w at 6 and an obstacle 18 wide, 14 is
// Right, 6 is Middle and 5 is Left. Right is tested first, so it wins where the bands of a narrow
// obstacle overlap.
Character_ImpactX Character::GetImpactX(const Collider& collider) const {
    const Bounds a = characterCollider ? characterCollider->bounds() : Bounds{};
    const Bounds b = collider.bounds();
    const float lo = std::max(a.min().x, b.min().x);
    const float hi = std::min(a.max().x, b.max().x);
    const float c = (lo + hi) * 0.5f - b.min().x;
    const float w = ColliderTrackWidth * 0.33f;
    if (c > b.size().x - w) return Character_ImpactX::Right;
    if (c >= w) return Character_ImpactX::Middle;
    return Character_ImpactX::Left;
}

// Here the overlap is measured against the runner's own height. For a runner from 0 to 10, an
// obstacle from 0 to 4 has its overlap centred on 2, a ratio of 0.2, so Lower. One that covers the
// runner completely gives 0.5, so Middle, and one hanging from 5 upwards gives 0.75, so Upper.
Character_ImpactY Character::GetImpactY(const Collider& collider) const {
    const Bounds a = characterCollider ? characterCollider->bounds() : Bounds{};
    const Bounds b = collider.bounds();
    const float lo = std::max(a.min().y, b.min().y);
    const float hi = std::min(a.max().y, b.max().y);
    // Keeps the ratio finite when there is no capsule or it has no height.
    const float height = a.size().y > 0.0f ? a.size().y : 1.0f;
    const float r = ((lo + hi) * 0.5f - a.min().y) / height;
    if (r < 0.33f) return Character_ImpactY::Lower;
    if (r < 0.66f) return Character_ImpactY::Middle;
    return Character_ImpactY::Upper;
}

// Uses the runner's own z, not the overlap. An obstacle up to 30 deep counts as After from its
// middle onwards; a deeper one only within stumbleCornerTolerance of its far end. After is tested
// first, so on a shallow obstacle it takes precedence over Middle.
Character_ImpactZ Character::GetImpactZ(const Collider& collider) const {
    const float zc = transform().position().z;
    const Bounds b = collider.bounds();
    const float depth = b.max().z - b.min().z;
    const float margin = depth <= 30.0f ? depth * 0.5f : stumbleCornerTolerance;
    if (zc > b.max().z - margin) return Character_ImpactZ::After;
    if (zc >= b.min().z + stumbleCornerTolerance) return Character_ImpactZ::Middle;
    return Character_ImpactZ::Before;
}

namespace {
// The pickup that owns the collider touched: on the collider's own object, or on a child of it that has no
// collider of its own (a model under its pickup volume). A child with a collider of its own is reached
// through its own contact, never through a parent: a train carrying a line of roof coins must stay a
// train when the runner hits its front. Searched in place (contacts allocate nothing).
IPickup* FindPickupBelow(GameObject& object) {
    // An inactive object hides everything below it as well, so the whole branch is given up here.
    if (!object.activeInHierarchy()) return nullptr;
    // The object's own components come before its children, and the first pickup found is the one
    // taken.
    for (const auto& c : object.components())
        if (auto* p = dynamic_cast<IPickup*>(c.get())) return p;
    for (Transform* child : object.transform().children()) {
        GameObject& o = child->gameObject;
        if (o.GetComponent<Collider>()) continue;
        if (IPickup* p = FindPickupBelow(o)) return p;
    }
    return nullptr;
}

IPickup* FindPickup(const Collider& collider) {
    return FindPickupBelow(collider.gameObject());
}
}  // namespace

// Gathers everything the rules may ask about, so that they need no access to the character. The
// tag and name are views of the touched object's strings, so the facts must be used up while that
// object is alive and unchanged.
ContactFacts Character::ContactFactsOf(const Collider& collider, const IPickup* pickup) const {
    const GameObject& other = collider.gameObject();
    ContactFacts f;
    f.tag = other.tag;
    f.name = other.name;
    // Without the layer table only layer 0 can be recognised, as Default; anything else becomes
    // Other and is judged as an obstacle.
    if (layers && other.layer == layers->KeepOnHelmet)
        f.layer = ContactLayer::KeepOnHelmet;
    else if (other.layer == (layers ? layers->Default : 0))
        f.layer = ContactLayer::Default;
    else if (layers && other.layer == layers->HitBounceOnly)
        f.layer = ContactLayer::HitBounceOnly;
    else
        f.layer = ContactLayer::Other;
    f.isTrigger = collider.isTrigger;
    f.inGame = game && game->IsInGame.Value();
    f.dead = game && game->isDead;
    f.stopColliding = stopColliding;
    f.controllerGrounded = characterController && characterController->isGrounded();
    f.telehelm = IsTelehelm();
    f.gliderhelm = IsGliderhelm();
    f.tutorialTrack = track && track->IsRunningOnTutorialTrack();
    f.trackMovement = trackMovement;
    f.height = Height();
    if (pickup) {
        f.hasPickup = true;
        // The band is the pickup's own: its model may sit above or below the volume's object.
        const auto* owner = dynamic_cast<const Component*>(pickup);
        f.pickupHeight = owner ? owner->transform().position().y : other.transform().position().y;
    }
    // Worked out for each contact, though the rules read them only for solid obstacles.
    f.impactX = GetImpactX(collider);
    f.impactY = GetImpactY(collider);
    f.impactZ = GetImpactZ(collider);
    f.characterX = transform().position().x;
    f.obstacleCentreX = collider.bounds().center.x;
    f.characterColliderZ =
        characterCollider ? characterCollider->bounds().center.z : transform().position().z;
    f.obstacleMinZ = collider.bounds().min().z;
    return f;
}

void Character::OnCharacterColliderEnter(Collider& collider) {
    // The runner's own volumes (the magnets' triggers) overlap its capsule all the time: not contacts.
    for (const Transform* t = collider.transform().parent(); t; t = t->parent())
        if (t == &transform()) return;
    // Written before the rules are asked, so it also changes for contacts that come to nothing.
    hitPoistionDistance = z;
    IPickup* pickup = FindPickup(collider);
    ApplyContact(ClassifyContact(ContactFactsOf(collider, pickup)), collider, pickup);
}

// Reuses the steps of an ordinary contact but skips the side and corner rules. With no pickup
// passed, nothing can be collected here, and stopColliding is not consulted by these rules.
void Character::HitWhileHeldStill(Collider& blocker) {
    ApplyContact(ClassifyHeldStill(ContactFactsOf(blocker, nullptr)), blocker, nullptr);
}

// Carries out the steps strictly in the order the rules added them. A solid hit at middle height,
// for example, comes as RecordHit, Stumble, Crash, so lastHitTag is already set when listeners
// hear of the stumble and the crash.
void Character::ApplyContact(const ContactOutcome& outcome, Collider& collider, IPickup* pickup) {
    GameObject& other = collider.gameObject();
    for (const ContactAction& a : outcome) {
        switch (a.kind) {
            case ContactAction::Kind::EnterUnderpass:
                if (std::find(underpassColliders.begin(), underpassColliders.end(), &collider) ==
                    underpassColliders.end())
                    underpassColliders.push_back(&collider);
                // Volumes may overlap or follow closely, so the flag is derived from the set of
                // those still touched. Leaving one while inside the next keeps it true.
                isInsideUnderpass = !underpassColliders.empty();
                break;
            case ContactAction::Kind::EnterShed:
                if (std::find(shedColliders.begin(), shedColliders.end(), &collider) == shedColliders.end())
                    shedColliders.push_back(&collider);
                isInsideShed = !shedColliders.empty();
                // The latest shed entered sets the ceiling, 3 units under its top; leaving a shed
                // does not restore an earlier value.
                shedMaxY = collider.bounds().max().y - 3.0f;
                break;
            case ContactAction::Kind::Collect:
                if (pickup) NotifyPickup(*pickup);
                break;
            case ContactAction::Kind::MarkGrounded:
                IsGrounded = true;
                break;
            case ContactAction::Kind::RecordDetector:
                // Remembered so that the exit can tell whether the runner left the detector in the
                // lane where it came in.
                lastObstacleTriggerTrackIndex = trackIndex;
                lastObstacleTriggerType = a.obstacle;
                break;
            case ContactAction::Kind::RecordHit:
                lastHitTag = other.tag;
                break;
            case ContactAction::Kind::BackToLane:
                ChangeTrack(a.movement, a.amount);
                break;
            case ContactAction::Kind::ForceBackToLane:
                ForceChangeTrack(a.movement, a.amount);
                break;
            case ContactAction::Kind::Hop:
                // The amount is a height, which has to be converted into the launch speed that
                // reaches it. It replaces the current vertical speed rather than adding to it.
                verticalSpeed = CalculateJumpVerticalSpeed(a.amount);
                break;
            case ContactAction::Kind::ResetTeleport:
                OnResetTeleportFX();
                break;
            case ContactAction::Kind::TrainHit:
                HitByTrainSequence();
                break;
            case ContactAction::Kind::FallIntoWater:
                FallIntoWater();
                break;
            case ContactAction::Kind::Stumble:
                HandleStumble(a.stumble, a.horizontal, a.vertical, other.name);
                break;
            case ContactAction::Kind::Crash:
                RaiseCriticalHit(a.crash);
                break;
        }
    }
}

// Unlike entering, leaving is not filtered by the state of the game. A volume entered during play
// must still be dropped if the runner leaves it after the run has stopped, or its flag would stay
// on.
void Character::OnCharacterColliderExit(Collider& collider) {
    const std::string& tag = collider.gameObject().tag;
    if (tag == "Underpass") {
        // Removal is by address and does nothing for a volume that was never recorded, such as one
        // entered outside play.
        std::erase(underpassColliders, &collider);
        isInsideUnderpass = !underpassColliders.empty();
        return;
    }
    if (tag == "Shed") {
        std::erase(shedColliders, &collider);
        isInsideShed = !shedColliders.empty();
        return;
    }
    const ObstacleType t = ObstacleTypeByTag(tag);
    // A pass counts only for the type and lane recorded on entry: a JumpBarrier detector entered
    // in lane 1 and left in lane 2 is not reported.
    if (t == lastObstacleTriggerType && lastObstacleTriggerTrackIndex == trackIndex) OnPassedObstacle(t);
    // This one is raised for any roll barrier left behind, whatever the lane.
    if (t == ObstacleType::RollBarrier) OnRollGuard();
}

// Derives the kind of crash from the last recorded hit, so it depends on a RecordHit step having
// run before. A tag that stands for no crash gives None.
void Character::NotifyCriticalHit() {
    RaiseCriticalHit(CriticalHitTypeByTag(lastHitTag));
}

void Character::RaiseCriticalHit(CriticalHitType type) {
    if (OnCriticalHit.Empty()) return;
    OnCriticalHit(type);
}

// An active helmet turns the hit into a jump event. The choice covers this event alone: the rules
// add a separate Crash step after it, which is raised in both cases.
void Character::HitByTrainSequence() {
    if (helmet && helmet->isActive)
        OnJumpIfHitByTrain();
    else
        OnHitByTrain();
}

// With an active helmet, water raises the same jump event as a train.
void Character::FallIntoWater() {
    if (helmet && helmet->isActive)
        OnJumpIfHitByTrain();
    else
        OnFallIntoWater();
}

void Character::NotifyPickup(IPickup& pickup) {
    // A coin a magnet was still pulling when the runner crashed arrives after the run's coins are counted.
    if (const Game* game = Game::Instance(); game && game->isDead) return;
    pickup.NotifyPickup(CharacterPickupParticleSystem);
}

// ---- stumbles ----

void Character::HandleStumble(StumbleType stumbleType, StumbleHorizontalHit horizontal,
                              StumbleVerticalHit vertical, const std::string& colliderName) {
    // In these two modes a stumble is dropped completely: no event is raised and isStumbling stays
    // as it was.
    if (game && (game->IsInFlypackMode() || game->IsInSpringJumpMode())) return;
    OnStumble(stumbleType, horizontal, vertical, colliderName);
    StartStumble();
}

void Character::StartStumble() {
    isStumbling = true;
    // On the tutorial track the guard does not close in, but the stumble itself still starts and
    // decays.
    if (guard && !(track && track->IsRunningOnTutorialTrack())) guard->CatchUp();
    // The decay runs on the guard's stumble scheduler, which the guard's restart and catch-up leave
    // alone: stopping the guard's routines must not leave the character stumbling for good.
    if (guard)
        guard->StartStumbleDecay(StumbleDecay());
    else
        StartCoroutine(StumbleDecay());
}

Routine Character::StumbleDecay() {
    co_await WaitForSeconds{stumbleDecayTime};
    StopStumble();
}

// The guard's catch-up and the flag are ended together, so the guard is not left close behind a
// runner who has recovered.
void Character::StopStumble() {
    if (guard) guard->ResetCatchUp();
    isStumbling = false;
}

void Character::HandleRevive() {
    // This may also stop a decay running on the character itself, which would then never clear the
    // flag. That is why the stumble is ended by hand below.
    StopAllCoroutines();
    if (guard) guard->ResetCatchUp();
    isStumbling = false;
}

// The lane fields jump to the starting lane at once, while the visible move takes zoomTime.
// Clearing both movements cancels any lane change under way, so none is resumed after the move.
void Character::SetBackToCheckPoint(float zoomTime) {
    // Looked up from the current z before the move begins to change it; without a track the runner
    // goes back to 0.
    const float checkpointZ = track ? track->GetLastCheckPoint(z) : 0.0f;
    trackIndex = trackIndexTarget = initialTrackIndex;
    const float newX = Track::GetTrackX(initialTrackIndex);
    trackMovement = trackMovementNext = 0;
    trackIndexPosition = static_cast<float>(trackIndex);
    StartCoroutine(MoveCharacterToPosition(newX, checkpointZ, zoomTime));
}

// Takes the game out of its running state, slides the runner to the new place and then starts the
// run again. What is switched off before the move is switched on again only after it.
Routine Character::MoveCharacterToPosition(float newX, float newZ, float time) {
    const float oldX = x;
    const float oldZ = z;
    if (game) game->ChangeState(nullptr);
    stopColliding = true;
    // The controller is off while the transform is written directly, so that it does not resist
    // the move or collide on the way.
    if (characterController) characterController->SetEnabled(false);
    OnTutorialMoveBackToCheckPoint(time);
    // The start values were copied beforehand because x and z are overwritten at each step.
    // SmoothStep eases both ends: a quarter of the way through the time, about 16 percent of the
    // distance is covered.
    co_await myTween::To(time, [this, oldX, oldZ, newX, newZ](float t) {
        x = Mathf::SmoothStep(oldX, newX, t);
        z = Mathf::SmoothStep(oldZ, newZ, t);
        const Vector3 p = track ? track->GetPosition(x, z) : Vector3(x, 0.0f, z);
        // Only x and z follow the track; the height stays what it was.
        transform().SetPosition(Vector3(p.x, transform().position().y, p.z));
    });
    if (characterController) characterController->SetEnabled(true);
    OnTutorialStartFromCheckPoint();
    stopColliding = false;
    // Running resumes last, when the controller is enabled and contacts count again.
    if (game) game->ChangeState(game->running);
}

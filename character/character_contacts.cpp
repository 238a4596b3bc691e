// The character's contacts: what its trigger capsule touches decides between a pickup, a harmless pass,
// a bounce back to the previous lane, a stumble and a crash; and the stumble timing.
#include <algorithm>
#include <cmath>

#include "character/character.h"
#include "character/following_guard.h"
#include "character/running.h"
#include "core/game.h"
#include "core/layers.h"
#include "core/my_tween.h"
#include "platform/character_controller.h"
#include "platform/collider.h"
#include "platform/time.h"
#include "powerups/character_attachment_collection.h"
#include "powerups/i_pickup.h"
#include "track/track.h"

Character::ObstacleType Character::ObstacleTypeByTag(const std::string& tag) {
    if (tag == "JumpTrain") return ObstacleType::JumpTrain;
    if (tag == "RollBarrier") return ObstacleType::RollBarrier;
    if (tag == "JumpBarrier") return ObstacleType::JumpBarrier;
    if (tag == "JumpHighBarrier") return ObstacleType::JumpHighBarrier;
    return ObstacleType::None;
}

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

Character_ImpactY Character::GetImpactY(const Collider& collider) const {
    const Bounds a = characterCollider ? characterCollider->bounds() : Bounds{};
    const Bounds b = collider.bounds();
    const float lo = std::max(a.min().y, b.min().y);
    const float hi = std::min(a.max().y, b.max().y);
    const float height = a.size().y > 0.0f ? a.size().y : 1.0f;
    const float r = ((lo + hi) * 0.5f - a.min().y) / height;
    if (r < 0.33f) return Character_ImpactY::Lower;
    if (r < 0.66f) return Character_ImpactY::Middle;
    return Character_ImpactY::Upper;
}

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
enum class Band { Flight, Run, Below };
// Flight from 70 up, the running band from 0 (a unit of slack below it: a character standing on the
// ground may settle a hair under 0 and must still collect the coins lying there), below that the rest.
Band HeightBand(float y) {
    return y >= 70.0f ? Band::Flight : (y >= -1.0f ? Band::Run : Band::Below);
}

// The pickup that owns the collider touched: on the collider's own object, or on a child of it that has no
// collider of its own (a model under its pickup volume). A child with a collider of its own is reached
// through its own contact, never through a parent: a train carrying a line of roof coins must stay a
// train when the runner hits its front. Searched in place (contacts allocate nothing).
IPickup* FindPickupBelow(GameObject& object) {
    if (!object.activeInHierarchy()) return nullptr;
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

void Character::OnCharacterColliderEnter(Collider& collider) {
    hitPoistionDistance = z;
    if (!game || !game->IsInGame.Value()) return;
    GameObject& other = collider.gameObject();
    const std::string& tag = other.tag;
    if (tag == "Underpass") {
        if (std::find(underpassColliders.begin(), underpassColliders.end(), &collider) ==
            underpassColliders.end())
            underpassColliders.push_back(&collider);
        isInsideUnderpass = !underpassColliders.empty();
        return;
    }
    if (tag == "Shed") {
        if (std::find(shedColliders.begin(), shedColliders.end(), &collider) == shedColliders.end())
            shedColliders.push_back(&collider);
        isInsideShed = !shedColliders.empty();
        shedMaxY = collider.bounds().max().y - 3.0f;
        return;
    }
    if (stopColliding || (layers && other.layer == layers->KeepOnHelmet)) return;
    // A runner who has crashed collects and hits nothing more while it falls (the run's result is taken).
    if (game->isDead) return;
    if (IPickup* pickup = FindPickup(collider)) {
        // The band is the pickup's own: its model may sit above or below the volume's object.
        const auto* owner = dynamic_cast<const Component*>(pickup);
        const float pickupY = owner ? owner->transform().position().y : other.transform().position().y;
        if (HeightBand(Height()) == HeightBand(pickupY)) {
            NotifyPickup(*pickup);
            return;
        }
    }
    const std::string& name = other.name;
    const int defaultLayer = layers ? layers->Default : 0;
    if (other.layer == defaultLayer) {
        if (collider.isTrigger && characterController && characterController->isGrounded()) IsGrounded = true;
        const ObstacleType t = ObstacleTypeByTag(tag);
        if (collider.isTrigger && t != ObstacleType::None) {
            lastObstacleTriggerTrackIndex = trackIndex;
            lastObstacleTriggerType = t;
        }
        return;
    }
    if (collider.isTrigger) {
        if (name == "bush") {
            HandleStumble(StumbleType::Bush, StumbleHorizontalHit::Center, StumbleVerticalHit::Lower, name);
        } else if (name == "water") {
            lastHitTag = tag;
            FallIntoWater();
            NotifyCriticalHit();
        } else {
            HandleStumble(StumbleType::Normal, StumbleHorizontalHit::Center, StumbleVerticalHit::Middle,
                          name);
        }
        return;
    }

    // A solid obstacle.
    lastHitTag = tag;
    const Character_ImpactX X = GetImpactX(collider);
    const Character_ImpactY Y = GetImpactY(collider);
    const Character_ImpactZ Z = GetImpactZ(collider);
    const Bounds b = collider.bounds();
    const float cx = b.center.x;
    const float px = transform().position().x;
    const bool heading = (px < cx && trackMovement == 1) || (px > cx && trackMovement == -1) || px == cx;
    const float colliderZ =
        characterCollider ? characterCollider->bounds().center.z : transform().position().z;
    const bool reached = colliderZ >= b.min().z && Z == Character_ImpactZ::Before;
    const bool side = Z == Character_ImpactZ::Middle || (heading && reached);
    const bool hitBounceOnly = layers && other.layer == layers->HitBounceOnly;
    const bool movingTrain = tag == "HitMovingTrain";

    if (side) {
        if (trackMovement != 0) {
            const bool tutorial = track && track->IsRunningOnTutorialTrack();
            ChangeTrack(-trackMovement, tutorial ? 0.2f : 0.5f);
        }
        if (X == Character_ImpactX::Left)
            HandleStumble(StumbleType::Normal, StumbleHorizontalHit::Left, StumbleVerticalHit::Middle, name);
        else if (X == Character_ImpactX::Right)
            HandleStumble(StumbleType::Normal, StumbleHorizontalHit::Right, StumbleVerticalHit::Middle, name);
        return;
    }
    if (X == Character_ImpactX::Middle || trackMovement == 0) {
        if (Z != Character_ImpactZ::Before) return;
        if (Y == Character_ImpactY::Lower) {
            verticalSpeed = CalculateJumpVerticalSpeed(IsGliderhelm() ? 1.5f : 8.0f);
            if (IsTelehelm())
                OnResetTeleportFX();
            else
                HandleStumble(StumbleType::Normal, StumbleHorizontalHit::Center, StumbleVerticalHit::Lower,
                              name);
            return;
        }
        if (movingTrain) {
            HitByTrainSequence();
        } else if (IsTelehelm()) {
            OnResetTeleportFX();
        } else {
            HandleStumble(
                StumbleType::Normal, StumbleHorizontalHit::Center,
                Y == Character_ImpactY::Middle ? StumbleVerticalHit::Middle : StumbleVerticalHit::Upper,
                name);
        }
        NotifyCriticalHit();
        return;
    }
    // Grazing an obstacle's corner during a lane change.
    if (heading && Z == Character_ImpactZ::Before) {
        if (movingTrain) {
            HitByTrainSequence();
            NotifyCriticalHit();
        } else if (!hitBounceOnly) {
            ForceChangeTrack(-trackMovement, 0.5f);
        } else if (!IsTelehelm()) {
            HandleStumble(StumbleType::Normal, StumbleHorizontalHit::Center, StumbleVerticalHit::Lower, name);
        }
    } else if (hitBounceOnly) {
        ForceChangeTrack(-trackMovement, 0.5f);
    }
    if (!IsTelehelm()) {
        if (X == Character_ImpactX::Right)
            HandleStumble(StumbleType::Normal, StumbleHorizontalHit::RightCorner, StumbleVerticalHit::Middle,
                          name);
        else if (X == Character_ImpactX::Left)
            HandleStumble(StumbleType::Normal, StumbleHorizontalHit::LeftCorner, StumbleVerticalHit::Middle,
                          name);
    }
}

void Character::HitWhileHeldStill(Collider& blocker) {
    if (!game || !game->IsInGame.Value() || game->isDead) return;
    GameObject& other = blocker.gameObject();
    const std::string& name = other.name;
    lastHitTag = other.tag;
    if (GetImpactY(blocker) == Character_ImpactY::Lower) {
        verticalSpeed = CalculateJumpVerticalSpeed(IsGliderhelm() ? 1.5f : 8.0f);
        if (IsTelehelm())
            OnResetTeleportFX();
        else
            HandleStumble(StumbleType::Normal, StumbleHorizontalHit::Center, StumbleVerticalHit::Lower, name);
        return;
    }
    if (other.tag == "HitMovingTrain") {
        HitByTrainSequence();
    } else if (IsTelehelm()) {
        OnResetTeleportFX();
    } else {
        const bool upper = GetImpactY(blocker) == Character_ImpactY::Upper;
        HandleStumble(StumbleType::Normal, StumbleHorizontalHit::Center,
                      upper ? StumbleVerticalHit::Upper : StumbleVerticalHit::Middle, name);
    }
    NotifyCriticalHit();
}

void Character::OnCharacterColliderExit(Collider& collider) {
    const std::string& tag = collider.gameObject().tag;
    if (tag == "Underpass") {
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
    if (t == lastObstacleTriggerType && lastObstacleTriggerTrackIndex == trackIndex) OnPassedObstacle(t);
    if (t == ObstacleType::RollBarrier) OnRollGuard();
}

void Character::NotifyCriticalHit() {
    if (OnCriticalHit.Empty()) return;
    CriticalHitType type = CriticalHitType::None;
    if (lastHitTag == "HitTrain")
        type = CriticalHitType::Train;
    else if (lastHitTag == "HitBarrier")
        type = CriticalHitType::Barrier;
    else if (lastHitTag == "HitMovingTrain")
        type = CriticalHitType::MovingTrain;
    else if (lastHitTag == "FallIntoWater")
        type = CriticalHitType::FallIntoWater;
    OnCriticalHit(type);
}

void Character::HitByTrainSequence() {
    if (helmet && helmet->isActive)
        OnJumpIfHitByTrain();
    else
        OnHitByTrain();
}

void Character::FallIntoWater() {
    if (helmet && helmet->isActive)
        OnJumpIfHitByTrain();
    else
        OnFallIntoWater();
}

void Character::NotifyPickup(IPickup& pickup) {
    pickup.NotifyPickup(CharacterPickupParticleSystem);
}

// ---- stumbles ----

void Character::HandleStumble(StumbleType stumbleType, StumbleHorizontalHit horizontal,
                              StumbleVerticalHit vertical, const std::string& colliderName) {
    if (game && (game->IsInFlypackMode() || game->IsInSpringJumpMode())) return;
    OnStumble(stumbleType, horizontal, vertical, colliderName);
    StartStumble();
}

void Character::StartStumble() {
    isStumbling = true;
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

void Character::StopStumble() {
    if (guard) guard->ResetCatchUp();
    isStumbling = false;
}

void Character::HandleRevive() {
    StopAllCoroutines();
    if (guard) guard->ResetCatchUp();
    isStumbling = false;
}

void Character::SetBackToCheckPoint(float zoomTime) {
    const float checkpointZ = track ? track->GetLastCheckPoint(z) : 0.0f;
    trackIndex = trackIndexTarget = initialTrackIndex;
    const float newX = Track::GetTrackX(initialTrackIndex);
    trackMovement = trackMovementNext = 0;
    trackIndexPosition = static_cast<float>(trackIndex);
    StartCoroutine(MoveCharacterToPosition(newX, checkpointZ, zoomTime));
}

Routine Character::MoveCharacterToPosition(float newX, float newZ, float time) {
    const float oldX = x;
    const float oldZ = z;
    if (game) game->ChangeState(nullptr);
    stopColliding = true;
    if (characterController) characterController->SetEnabled(false);
    OnTutorialMoveBackToCheckPoint(time);
    co_await myTween::To(time, [this, oldX, oldZ, newX, newZ](float t) {
        x = Mathf::SmoothStep(oldX, newX, t);
        z = Mathf::SmoothStep(oldZ, newZ, t);
        const Vector3 p = track ? track->GetPosition(x, z) : Vector3(x, 0.0f, z);
        transform().SetPosition(Vector3(p.x, transform().position().y, p.z));
    });
    if (characterController) characterController->SetEnabled(true);
    OnTutorialStartFromCheckPoint();
    stopColliding = false;
    if (game) game->ChangeState(game->running);
}

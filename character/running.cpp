/*
 * Drives the character along the track and keeps the camera behind it. Begin is an endless routine
 * that advances track, speed, character and camera once a frame, until the game puts another
 * routine in its place. Landings arrive through UpdateGroundTag, which sets currentRunPosition;
 * the routine sets it to air and then books the frame's distance by it. Tunnel and stair calls
 * store a curve and its start z, which the routine samples as the character moves on.
 * transitionFromPowerJumper is read as Begin starts, so it has to be set before then.
 */
#include "character/running.h"

#include "character/camera_follower.h"
#include "character/character.h"
#include "character/character_camera.h"
#include "character/tunnel.h"
#include "core/game.h"
#include "platform/character_controller.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/time.h"
#include "powerups/character_attachment_collection.h"
#include "powerups/helmet.h"
#include "powerups/super_shoes.h"
#include "profile/player_info.h"
#include "progression/tasks_manager.h"

void Running::LoadFields(const SceneFields& f) {
    f.Read("tunnelDelta", tunnelDelta);
    f.Read("stairDeltaLength", stairDeltaLength);
    f.Read("upstairDelta", upstairDelta);
    f.Read("downstairDelta", downstairDelta);
    f.Read("cameraOffset", cameraOffset);
    f.Read("cameraOffsetSmoothDuration", cameraOffsetSmoothDuration);
    f.Read("cameraAimOffset", cameraAimOffset);
    f.Read("cameraFOV", cameraFOV);
    f.Read("smoothCameraXDuration", smoothCameraXDuration);
    f.Read("ySmoothDuration", ySmoothDuration);
    f.Read("characterChangeTrackLength", characterChangeTrackLength);
    f.Read("ySmoothDurationPowerJumper", ySmoothDurationPowerJumper);
    f.Read("transitionTimeMax", transitionTimeMax);
    f.Read("speedupTransitionTime", speedupTransitionTime);
    f.Read("speedupTransitionTimeLow", speedupTransitionTimeLow);
    f.Read("transitionTimeFlypack", transitionTimeFlypack);
    f.Read("GrindedTrainsBufferSize", GrindedTrainsBufferSize);
    f.Read("heldStillTime", heldStillTime);
}

void Running::Awake() {
    SceneSingleton<Running>::Set(this);
    character = Character::Instance();
    characterCamera = CharacterCamera::Instance();
    game = Game::Instance();
    // Landing is what moves currentRunPosition off air again; the routine in Begin itself only
    // ever sets air.
    if (character) character->OnLanding.Subscribe([this](Transform& t) { UpdateGroundTag(t); });
    if (character)
        character->OnStumble.Subscribe([this](Character_StumbleType, Character_StumbleHorizontalHit,
                                              Character_StumbleVerticalHit, const std::string&) {
            if (characterCamera) characterCamera->Shake();
        });
}

Routine Running::Begin() {
    if (!character || !game) co_return;
    CharacterCamera* cam = characterCamera;
    // First step: settle the character and set up the camera follow.
    transitionFromHeight = false;
    // The state object is reused between runs, so a staircase left half way must be forgotten
    // here, or GetStairYAtZ would go on answering from it.
    tunnel = nullptr;
    inStair = false;
    const float height = character->transform().position().y;
    bool transitionWithRoll = false;
    float transitionTimeLength = 0.0f;
    // Starting at a height of 100, say, eases the camera down over transitionTimeFlypack; starting
    // at 70 or 125 exactly does not.
    if (height > 70.0f && height < 125.0f) {
        transitionTimeLength = transitionTimeFlypack;
        transitionFromHeight = true;
    }
    // Checked second so that it overrides the height test: at 100 with this flag set, the length
    // is transitionTimeMax. Below 155 the way back also takes the roll variant, which shortens it
    // whether or not the character has landed.
    if (transitionFromPowerJumper) {
        transitionTimeLength = transitionTimeMax;
        transitionFromHeight = true;
        transitionWithRoll = height < 155.0f;
    }
    if (character->characterCollider) character->characterCollider->SetEnabled(true);
    if (cam) cam->SetEnabled(true);
    offsetDeltaCurve = Curve();
    character->lastGroundedY = character->transform().position().y;
    if (CharacterController* cc = Game::Charactercontroller()) cc->Move(Vec3::down * 2.0f);

    const CameraShot cameraStart = cam ? CameraShot{cam->position, cam->target} : CameraShot{};
    CameraFollower follower(
        CameraFollower::Settings{cameraOffset, cameraOffsetSmoothDuration, cameraAimOffset,
                                 smoothCameraXDuration, ySmoothDuration, ySmoothDurationPowerJumper},
        character->transform().position(), cameraStart, cam ? cam->transform().position().x : 0.0f,
        transitionFromHeight);

    heldStillFor_ = 0.0f;
    for (;;) {
        // Track is laid before the character moves onto it. The speed is refreshed before controls
        // are handled, since HandleSwipe divides by it to time a lane change.
        game->LayTrackChunks();
        game->currentSpeed = game->currentLevelSpeed;
        game->HandleControls();
        character->ApplyGravity();
        // WatchHeldStill needs z from both sides of the move to see how far the character really
        // got.
        const float zBefore = character->z;
        character->MoveForward();
        WatchHeldStill(zBefore);

        // Camera follow. Landing on the way back from a height starts the next spring jump while any are
        // left, and shortens the way back.
        const float dt = Time::deltaTime();
        const Vector3 p = character->transform().position();
        CharacterController* cc = Game::Charactercontroller();
        const bool controllerGrounded = cc && cc->isGrounded();
        if (character->IsGrounded.Value() && transitionFromHeight && !transitionWithRoll) {
            if (game->springJumpsLeft < 1) {
                transitionTimeLength -= 2.0f * dt * speedupTransitionTime;
            } else {
                game->springJumpsLeft -= 1;
                // With a spring jump state present this replaces the running routine, yet the
                // current step carries on down to co_yield, so the camera and meters are still
                // updated this frame.
                game->StartSpringJump(true);
                transitionTimeLength -= dt * speedupTransitionTime;
            }
        } else if (transitionWithRoll) {
            transitionTimeLength -= dt * speedupTransitionTimeLow;
        }
        CameraFollower::Subject subject;
        subject.position = p;
        subject.controllerGrounded = controllerGrounded;
        subject.jumpingHigher = character->IsJumpingHigher();
        subject.lastGroundedY = character->lastGroundedY;
        subject.inStair = inStair;
        // The curve is indexed by distance since the entrance: entered at z 500 and now at 530, it
        // is read at 30.
        subject.curveOffset = offsetDeltaCurve.Evaluate(character->z - tunnelStartZ);
        subject.insideShed = character->IsInsideShed();
        subject.shedMaxY = character->shedMaxY;
        const CameraShot shot = follower.Follow(subject, transitionFromHeight, dt);
        if (cam) {
            if (!transitionFromHeight) {
                cam->position = shot.position;
                cam->target = shot.target;
            } else {
                // Once the last spring jump is used up, the flag is dropped even in mid-air, so a
                // later Begin does not take itself for a return from one.
                if (!transitionWithRoll && game->springJumpsLeft == 0) transitionFromPowerJumper = false;
                const CameraShot eased = follower.Blend(shot, CameraShot{cam->position, cam->target}, p,
                                                        transitionTimeLength, transitionWithRoll);
                cam->position = eased.position;
                cam->target = eased.target;
                // Touching down ends the way back: the flags are cleared and the camera takes the
                // unblended shot, which the plain branch above goes on using from the next frame.
                if (character->IsGrounded.Value() || (character->inAirJump && controllerGrounded)) {
                    transitionFromHeight = transitionFromPowerJumper = transitionWithRoll = false;
                    follower.Land(p.y);
                    cam->position = shot.position;
                    cam->target = shot.target;
                    character->ForceLeaveShed();
                }
                follower.AdvanceBlend(dt);
            }
        }

        character->CheckInAirJump();
        game->UpdateMeters();
        // Must come before UpdateRunStateMeters, so that a frame off the ground counts as flown
        // and not as run.
        if (cc && !cc->isGrounded()) currentRunPosition = RunPositions::air;
        UpdateRunStateMeters();
        co_yield nullptr;
    }
}

void Running::HandleSwipe(SwipeDir dir) {
    if (!character || !game) return;
    switch (dir) {
        case SwipeDir::Up:
            character->Jump();
            break;
        case SwipeDir::Down:
            character->Roll();
            break;
        case SwipeDir::Left:
        case SwipeDir::Right: {
            // A current speed of zero falls back to the minimum, keeping the division below
            // finite. A change length of 30 at speed 120 takes 0.25 seconds, so lane changes
            // quicken as the run does.
            const float speed = game->currentSpeed > 0.0f ? game->currentSpeed : game->speed.min;
            const float duration = (character->IsTelehelm() ? 20.0f : characterChangeTrackLength) / speed;
            character->ChangeTrack(dir == SwipeDir::Left ? -1 : 1, duration);
            break;
        }
        case SwipeDir::None:
            break;
    }
}

void Running::HandleDoubleTap() {
    if (!game) return;
    auto& attachments = game->Attachment();
    if (PlayerInfo::Instance().GetUpgradeAmount(PropType::helmet) >= 1 &&
        !attachments.IsActive(attachments.helmet()))
        attachments.Add(attachments.helmet());
}

// The shake happens even if Die then spends a helmet instead of ending the run.
void Running::HandleCriticalHit(bool isShake) {
    if (isShake && characterCamera) characterCamera->Shake();
    if (game) game->Die();
}

void Running::StartTunnel(float len) {
    tunnelStartZ = character ? character->z : 0.0f;
    // Both ramps meet at the middle: a tunnel of 100 reaches tunnelDelta at 50 and starts back at
    // once, with no held stretch.
    offsetDeltaCurve = CameraFollower::OffsetCurve(len, len * 0.5f, len * 0.5f, tunnelDelta, -1.0f);
}

void Running::StartUpstair(float len, Tunnel* t) {
    StartStair(len, t, upstairDelta, -1.0f);
}

void Running::StartDownstair(float len, Tunnel* t) {
    StartStair(len, t, downstairDelta, 1.0f);
}

// With stairDeltaLength at 66, a staircase of 200 reaches its offset at 66 and holds it until 134.
// The two points keep their order only if len is at least twice stairDeltaLength.
void Running::StartStair(float len, Tunnel* t, float delta, float leaveDirection) {
    inStair = true;
    tunnelStartZ = character ? character->z : 0.0f;
    tunnel = t;
    offsetDeltaCurve =
        CameraFollower::OffsetCurve(len, stairDeltaLength, len - stairDeltaLength, delta, leaveDirection);
}

// The curve stays in place, and the routine goes on sampling it beyond the end of the stairs.
void Running::EndUpstair() {
    tunnel = nullptr;
    inStair = false;
}

void Running::EndDownstair() {
    tunnel = nullptr;
    inStair = false;
    // The camera follow is handed lastGroundedY each frame; this brings it down to the foot of the
    // stairs.
    if (character) character->lastGroundedY = character->transform().position().y;
}

float Running::GetStairYAtZ() const {
    return GetStairYAtZ(character ? character->z : 0.0f);
}

// Turns a world z into a distance from the staircase's start: with the start at 400, z 430 asks
// for the height at 30. Off a staircase the answer is 0.
float Running::GetStairYAtZ(float z) const {
    if (!tunnel || !tunnel->start) return 0.0f;
    return tunnel->GetYFromZ(z - tunnel->start->position().z);
}

// Height gained over a stretch of z: a slope of 0.5 over 10 gives 5, and no staircase gives 0.
float Running::GetDeltaY(float deltaz) const {
    return tunnel ? tunnel->slope * deltaz : 0.0f;
}

void Running::UpdateGroundTag(Transform& characterTransform) {
    RaycastHit hit;
    // The ray starts one unit above the root, so that a floor level with the feet still lies below
    // its origin.
    const Vector3 from = (character && character->characterRoot ? character->characterRoot->position()
                                                                : characterTransform.position()) +
                         Vec3::up * 1.0f;
    if (!Physics::Raycast(from, Vec3::down, hit) || !hit.collider) return;
    const std::string& tag = hit.collider->gameObject().tag;
    if (tag == "Ground") {
        currentRunPosition = RunPositions::ground;
        // Touching plain ground breaks the row of train landings. A station does not, and a
        // surface with another tag leaves currentRunPosition as it was.
        TasksManager::Instance().RemoveProgressForThis(TaskTarget::LandOnTrainInRow);
    } else if (tag == "HitTrain") {
        currentRunPosition = RunPositions::train;
        LandedOnTrain(*hit.collider);
    } else if (tag == "HitMovingTrain") {
        currentRunPosition = RunPositions::movingTrain;
        LandedOnTrain(*hit.collider);
    } else if (tag == "Station") {
        currentRunPosition = RunPositions::station;
    }
}

// Counts a train once for grindedTrains while it is remembered, and only with the helmet active.
// The task below advances on each landing, the same train included.
void Running::LandedOnTrain(Collider& train) {
    if (game && game->Attachment().helmet().isActive &&
        std::find(GrindedTrains.begin(), GrindedTrains.end(), &train) == GrindedTrains.end()) {
        // Tested before the new entry goes in, so with a size of 5 the list settles at six trains.
        // The oldest is forgotten first and can then count again.
        if (static_cast<int>(GrindedTrains.size()) > GrindedTrainsBufferSize) GrindedTrains.pop_front();
        GrindedTrains.push_back(&train);
        GameStats::Instance().grindedTrains += 1;
    }
    TasksManager::Instance().PlayerDidThis(TaskTarget::LandOnTrainInRow, 1, -1);
}

// Contacts are told once, when the capsule first touches something; a solid that then keeps the runner
// from moving on (a front reached at a corner, a gap between two trains) would hold it there for good.
// Once it has held the runner for heldStillTime it counts as run into.
void Running::WatchHeldStill(float zBefore) {
    CharacterController* cc = Game::Charactercontroller();
    const float dt = Time::deltaTime();
    const float expected = game->currentSpeed * dt;
    Collider* blocker = cc ? cc->forwardBlocker() : nullptr;
    // At speed 120 and a frame of 0.02 seconds, 2.4 units are expected, so moving more than 0.6
    // counts as free. Writing the test as a negation also resets the timer on paused frames.
    if (!blocker || !(expected > 0.0f) || character->z - zBefore > expected * 0.25f) {
        heldStillFor_ = 0.0f;
        return;
    }
    heldStillFor_ += dt;
    if (heldStillFor_ < heldStillTime) return;
    // Cleared before the hit is told, so a runner who is still held gets another full wait before
    // the next one.
    heldStillFor_ = 0.0f;
    character->HitWhileHeldStill(*blocker);
}

void Running::UpdateRunStateMeters() {
    if (!character || !game) return;
    GameStats& s = GameStats::Instance();
    // Distance here is speed times time, not the measured change in z.
    const float d = game->currentSpeed * Time::deltaTime();
    // A frame on a train in the middle lane adds to both the centre and the train counters, while
    // a frame in the air adds to metersFly alone.
    if (currentRunPosition != RunPositions::air) {
        if (character->trackIndex == 0)
            s.metersRunLeftTrack += d;
        else if (character->trackIndex == 1)
            s.metersRunCenterTrack += d;
        else if (character->trackIndex == 2)
            s.metersRunRightTrack += d;
        if (currentRunPosition == RunPositions::ground) s.metersRunGround += d;
    } else {
        s.metersFly += d;
    }
    if (currentRunPosition == RunPositions::station) s.metersRunStation += d;
    if (currentRunPosition == RunPositions::train || currentRunPosition == RunPositions::movingTrain)
        s.metersRunTrain += d;
}

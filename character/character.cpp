/*
 * Moves the runner along the track: sideways between lanes, forward at the game's current speed,
 * and up and down by jumps, rolls and gravity. Jump, Roll and ApplyGravity only set verticalSpeed
 * or a super-shoes arc; MoveForward turns these, with x from the lane-change coroutine, into one
 * controller move and reads z back from where the character ended up. LoadFields has to come
 * before Initialize, which copies loaded values and the collider sizes that later code restores.
 * Restart puts the per-run state back, and Update watches for a character that no longer advances.
 */
#include "character/character.h"

#include <cmath>

#include "character/character_camera.h"
#include "character/following_guard.h"
#include "character/running.h"
#include "core/game.h"
#include "core/layers.h"
#include "core/my_tween.h"
#include "core/revive.h"
#include "platform/character_controller.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/time.h"
#include "platform/trigger_forwarder.h"
#include "powerups/character_attachment_collection.h"
#include "powerups/helmet.h"
#include "powerups/super_shoes.h"
#include "presentation/character_model.h"
#include "presentation/character_rendering.h"
#include "presentation/helmet_crash_effect.h"
#include "presentation/pickup_particles.h"
#include "progression/tasks_manager.h"
#include "track/track.h"

void Character::LoadFields(const SceneFields& f) {
    f.Read("characterAngle", characterAngle);
    f.Read("ColliderTrackWidth", ColliderTrackWidth);
    f.Read("gravity", gravity);
    f.Read("jumpHeightNormal", jumpHeightNormal);
    f.Read("jumpHeightSuperShoes", jumpHeightSuperShoes);
    f.Read("verticalFallSpeedLimit", verticalFallSpeedLimit);
    f.Read("stumbleCornerTolerance", stumbleCornerTolerance);
    f.Read("stumbleDecayTime", stumbleDecayTime);
    f.Read("gliderGravity", gliderGravity);
    f.Read("glideTime", glideTime);
    f.Read("superShoesJumpApexRatio", superShoesJumpApexRatio);
    f.Read("hitPoistionDistance", hitPoistionDistance);
    f.Read("initialTrackIndex", initialTrackIndex);
    f.Read("trainJumpSampleLength", trainJumpSampleLength);
    f.Read("verticalSpeed_jumpTolerance", verticalSpeed_jumpTolerance);
    if (f.Has("superShoesJumpCurve"))
        superShoesJumpCurve = AnimationCurve::FromJson(f.json().at("superShoesJumpCurve"));
    // Taken after the reads, so that the working height is the scene's value and not the default
    // of the member.
    jumpHeight = jumpHeightNormal;
    // The glide helmet's vertical speed profile: two flat keys, 3t^2 - 2t^3 between them.
    glideVerticalSpeed = AnimationCurve();
    glideVerticalSpeed.AddKey(0.0f, 0.0f);
    glideVerticalSpeed.AddKey(1.0f, 1.0f);
}

void Character::Initialize() {
    // A second call would subscribe the handlers again, and each event would then be handled
    // twice.
    if (initialized_) return;
    initialized_ = true;
    shedColliders.reserve(8);
    underpassColliders.reserve(8);
    SceneSingleton<Character>::Set(this);
    layers = &Layers::Instance();
    game = Game::Instance();
    if (game) game->IsInGame.OnChange.Subscribe([this](bool v) { DelegateIsInGame(v); });
    squeezeCollider.OnChange.Subscribe([this](bool v) { DelegateSqueeze(v); });
    track = Track::Instance();
    characterController = Game::Charactercontroller();
    running = Running::Instance();
    revive = Revive::Instance();
    if (game) {
        helmet = &game->Attachment().helmet();
        superShoes = &game->Attachment().superShoes();
        helmet->OnJumpFromWater.Subscribe([this] { OnJumpFromWater(); });
    }
    if (revive) revive->OnRevive.Subscribe([this] { HandleRevive(); });
    if (CharacterRendering* rendering = CharacterRendering::Instance()) rendering->Initialize();
    characterModel = gameObject().GetComponentInChildren<CharacterModel>(true);
    characterRoot = characterModel ? &characterModel->transform() : &transform();
    characterCamera = CharacterCamera::Instance();
    guard = FollowingGuard::Instance();
    CharacterPickupParticleSystem = gameObject().GetComponentInChildren<PickupParticles>(true);
    helmetCrashParticleSystem = gameObject().GetComponentInChildren<HelmetCrashEffect>(true);
    if (helmetCrashParticleSystem) helmetCrashParticleSystem->gameObject().SetActive(false);
    if (!characterCollider) {
        std::vector<CapsuleCollider*> capsules;
        gameObject().GetComponentsInChildren(capsules, true);
        // There is no break, so with several trigger capsules the last one found is used.
        for (CapsuleCollider* c : capsules)
            if (c->isTrigger) characterCollider = c;
    }
    if (characterCollider) {
        if (auto* forwarder = characterCollider->gameObject().GetComponent<TriggerForwarder>()) {
            forwarder->OnEnter.Subscribe([this](Collider& c) { OnCharacterColliderEnter(c); });
            forwarder->OnExit.Subscribe([this](Collider& c) { OnCharacterColliderExit(c); });
        }
        // The full sizes are kept here because DelegateSqueeze overwrites them during a roll and
        // needs them to undo the squeeze.
        characterColliderCenter = characterCollider->center;
        characterColliderHeight = characterCollider->height;
    }
    if (characterController) {
        characterControllerCenter = characterController->center;
        characterControllerHeight = characterController->height;
    }
    OnLanding.Subscribe(
        [](Transform& t) { TasksManager::Instance().OnChangeIsCharacterOnGround(t.localPosition.y); });
    // Jump sets jumpHeightSuperShoes back to this copy before each high jump, so a change made to
    // the field in between does not last.
    originaljumpHeightSuperShoes = jumpHeightSuperShoes;
    if (!characterController) Log::Error("Character: no CharacterController in the scene");
    if (!characterCollider) Log::Error("Character: no trigger capsule on the character");
}

void Character::SetPosition(const Vector3& p) {
    transform().SetPosition(p);
}

void Character::Restart() {
    trackIndex = trackIndexTarget = initialTrackIndex;
    x = Track::GetTrackX(initialTrackIndex);
    z = 0.0f;
    trackMovement = trackMovementNext = 0;
    trackIndexPosition = static_cast<float>(trackIndex);
    // A run can end in the middle of a roll. isRolling is cleared below without EndRoll, so the
    // squeeze has to be dropped here or the colliders would stay low.
    squeezeCollider.Clear();
    const Vector3 start = track ? track->GetPosition(x, 0.0f) : Vector3(x, 0.0f, 0.0f);
    // Placed 5 units up and then lowered by the same 5 through the controller, so that the floor
    // is met by a collision move instead of the capsule being set straight into it.
    transform().SetPosition(start + Vec3::up * 5.0f);
    if (characterController) characterController->Move(Vec3::down * 5.0f);
    superShoesJump.reset();
    verticalSpeed = 0.0f;
    inAirJump = isJumping = isRolling = false;
    isFalling = false;
    jumpHeight = jumpHeightNormal;
    IsGrounded = false;
    lastGroundedY = 0.0f;
    characterRotation = 0.0f;
    if (characterRoot && characterRoot != &transform()) characterRoot->localRotation = Quaternion(1, 0, 0, 0);
    if (guard) {
        guard->ClearStumbleDecays();  // a decay left from the last run must not end this run's first stumble
        guard->Restart(true);
    }
    StartStumble();
    startedJumpFromGround = false;
    // Lane time counts from here, so the first lane change reports only seconds of this run.
    sameLaneTimeStamp = Time::time();
    shedColliders.clear();
    underpassColliders.clear();
    isInsideShed = false;
    // The underpass flag goes with its set: a restart inside an underpass must not forbid jumping.
    isInsideUnderpass = false;
    lastZ = z;
    killSwitchUpdates = 5;
}

void Character::Update() {
    Vector3 p = transform().position();
    if (p.y < -200.0f) {
        p.y = -199.0f;
        transform().SetPosition(p);
    }
    // Kill switch: a teleporting character that makes no forward progress is declared dead.
    if (z == lastZ) {
        // Five still frames bring the counter from 5 to 0 and the sixth fires. Without a
        // teleporting helmet, or while paused, the counter waits at 0, so the switch can fire on
        // the first still frame on which both conditions hold.
        if (killSwitchUpdates <= 0) {
            if (IsTelehelm() && game && !game->isPaused()) {
                KillSwitchOn();
                killSwitchUpdates = 5;  // fire once per stall, not on every following frame
            }
        } else {
            --killSwitchUpdates;
        }
    } else {
        killSwitchUpdates = 5;
    }
    lastZ = z;
}

void Character::KillSwitchOn() {
    ++killSwitchFired;
    if (game) game->Die();
}

void Character::DelegateIsInGame(bool isInGame) {
    // Only the end of a game matters here. A stopped coroutine runs none of its remaining steps,
    // so the controller and the collision flag are set to their normal values directly.
    if (isInGame) return;
    StopAllCoroutines();
    if (characterController) characterController->SetEnabled(true);
    stopColliding = false;
}

void Character::DelegateSqueeze(bool squeeze) {
    // Squeezed, the controller's capsule is 4 high around y 2 and so reaches from 0 to 4, while
    // the trigger capsule is centred at 4 and reaches from 2 to 6. Only the z of each centre is
    // kept from the full size.
    if (squeeze) {
        if (characterController) {
            characterController->height = 4.0f;
            characterController->center = Vector3(0.0f, 2.0f, characterControllerCenter.z);
        }
        if (characterCollider) {
            characterCollider->height = 4.0f;
            characterCollider->center = Vector3(0.0f, 4.0f, characterColliderCenter.z);
        }
    } else {
        if (characterController) {
            characterController->height = characterControllerHeight;
            characterController->center = characterControllerCenter;
        }
        if (characterCollider) {
            characterCollider->height = characterColliderHeight;
            characterCollider->center = characterColliderCenter;
        }
    }
}

// ---- properties ----

bool Character::IsJumpingHigher() const {
    // True by the character's own flag or by an active helmet of that kind; the three queries
    // below work the same way.
    return isJumpingHigher || (helmet && helmet->isActive && helmet->IsJumper());
}
bool Character::IsGliderhelm() const {
    return isGliderhelm || (helmet && helmet->isActive && helmet->IsGlider());
}
bool Character::IsVTol() const {
    return isVTol || (helmet && helmet->isActive && helmet->IsVTol());
}
bool Character::IsTelehelm() const {
    return isTelehelm || (helmet && helmet->isActive && helmet->IsTeleporter());
}
bool Character::isStairing() const {
    return running && running->inStair;
}

// The take-off speed that gravity uses up exactly at the given height, from v^2 = 2gh. Height 20
// with gravity 200 gives sqrt(8000), about 89.4.
float Character::CalculateJumpVerticalSpeed(float height) const {
    return std::sqrt(2.0f * height * gravity);
}

// Speed times the time up and down again, 2v / gravity. At speed 110, height 20 and gravity 200
// that is 2 * 110 * 89.4 / 200, about 98 units, for a landing at the take-off height.
float Character::JumpLength(float speed, float height) const {
    return 2.0f * speed * CalculateJumpVerticalSpeed(height) / gravity;
}

// ---- lane changes ----

void Character::ChangeTrack(int movement, float duration) {
    TasksManager& tasks = TasksManager::Instance();
    // The time is reported in whole seconds (7.9 counts as 7) before the progress is removed, so a
    // long stay can still meet a goal. A swipe that is only queued ends the stay as well.
    tasks.PlayerDidThis(TaskTarget::StayInOneLane, static_cast<int>(Time::time() - sameLaneTimeStamp), -1);
    tasks.RemoveProgressForThis(TaskTarget::StayInOneLane);
    sameLaneTimeStamp = Time::time();
    // A change in this direction is already under way: remember one more step. Further swipes fill
    // the same slot, so at most one is queued. A swipe the other way goes on and replaces the
    // running change at once.
    if (trackMovement == movement) {
        trackMovementNext = movement;
        return;
    }
    ForceChangeTrack(movement, duration);
    // Started after ForceChangeTrack, which stops all coroutines of the character and would end
    // this one too.
    if (IsTelehelm() && game && !game->IsInSpringJumpMode() && !game->IsInFlypackMode())
        StartCoroutine(Telehelm(Vector3(movement < 0 ? -20.0f : 20.0f, 0.0f, 1.0f)));
}

void Character::ForceChangeTrack(int movement, float duration) {
    StopAllCoroutines();
    StartCoroutine(ChangeTrackRoutine(movement, duration));
}

Routine Character::ChangeTrackRoutine(int movement, float duration) {
    // Counted from the lane being headed for, not the last one reached. On the way from 1 to 2 at
    // position 1.4, a swipe left gives lane 1 and takes 0.4 of the duration, so reversing is no
    // slower per lane.
    const int n = trackIndexTarget + movement;
    const float p0 = trackIndexPosition;
    const float x0 = x;
    const float x1 = Track::GetTrackX(n);
    const float dir = static_cast<float>((n > trackIndexTarget) - (n < trackIndexTarget));
    const float r0 = characterRotation;
    const int lanes = track ? track->numberOfTracks : 3;
    trackMovement = movement;
    trackMovementNext = 0;
    if (n < 0 || n >= lanes) {
        // The wall. The direction stays recorded, so a second swipe the same way finds it and is only
        // queued behind a change that never runs: a nervous double swipe costs one stumble, not the run.
        HandleStumble(StumbleType::Side, n < 0 ? StumbleHorizontalHit::Left : StumbleHorizontalHit::Right,
                      StumbleVerticalHit::Middle, "side");
        co_return;
    }
    OnChangeTrack(movement < 0 ? OnChangeTrackDirection::Left : OnChangeTrackDirection::Right);
    trackIndexTarget = n;
    const float angle = characterAngle;
    co_await myTween::To(std::abs(static_cast<float>(n) - p0) * duration,
                         [this, p0, n, x0, x1, dir, r0, angle](float t) {
                             trackIndexPosition = Mathf::Lerp(p0, static_cast<float>(n), t);
                             x = Mathf::Lerp(x0, x1, t);
                             // u rises from 0 to 1 at half time and falls back, and bell smooths
                             // it. With an angle of 45 and no rotation at the start, the turn is
                             // 22.5 degrees at t 0.25, 45 at 0.5 and 0 at the end; a rotation left
                             // by an interrupted change fades out alongside.
                             const float u = Mathf::Clamp01(1.0f - 2.0f * std::abs(t - 0.5f));
                             const float bell = 3.0f * u * u - 2.0f * u * u * u;
                             characterRotation = bell * dir * angle + Mathf::Lerp(r0, 0.0f, t);
                             if (characterRoot)
                                 characterRoot->localRotation = EulerDegrees(0.0f, characterRotation, 0.0f);
                         });
    // Reached only when the tween has run to its end: an interrupted change leaves trackIndex at
    // the last lane completed, while trackIndexTarget has already moved on.
    trackMovement = 0;
    trackIndex = n;
    // Started directly, not through ForceChangeTrack, whose StopAllCoroutines would also stop a
    // teleport effect still running.
    if (trackMovementNext != 0) StartCoroutine(ChangeTrackRoutine(trackMovementNext, duration));
}

Routine Character::Telehelm(Vector3 offset) {
    // The time needed to run 17 units, about 0.15 s at speed 110, which also stands in when there
    // is no speed to divide by.
    const float duration = 17.0f / (game && game->currentSpeed > 0.0f ? game->currentSpeed : 110.0f);
    OnTelehelmStart(duration, offset);
    co_await WaitForSeconds{duration};
    OnTelehelmEnd(duration, game ? game->currentSpeed : 0.0f);
}

// ---- jumps and rolls ----

void Character::Jump() {
    if (isInsideUnderpass) return;
    // Allows a jump just after running off an edge, while the fall is still slower than the
    // tolerance. With a tolerance of -30 and gravity 200 that is about 0.15 s.
    const bool lateTakeOff =
        !isJumping && verticalSpeed_jumpTolerance < verticalSpeed && verticalSpeed <= 0.0f;
    const bool grounded = characterController && characterController->isGrounded();
    const bool transitionFromHeight = running && running->transitionFromHeight;
    if (!(grounded || (lateTakeOff && !transitionFromHeight))) {
        // Pressed too early on the way down: kept for CheckInAirJump to carry out on landing. A
        // press while still rising is dropped.
        if (verticalSpeed < 0.0f) inAirJump = true;
        return;
    }
    vTolEnded = false;
    // Despite its name this counts up from 0 to glideTime, so 0 gives the new jump a full glide.
    glideTimeLeft = 0.0f;
    isJumping = true;
    isFalling = false;
    IsGrounded = false;
    OnJump();
    if (IsJumpingHigher()) {
        jumpHeightSuperShoes = originaljumpHeightSuperShoes;
        const float v = CalculateJumpVerticalSpeed(jumpHeightSuperShoes);
        const float speed = game ? game->currentSpeed : 0.0f;
        // The arc is laid over distance, not time. Height 40, gravity 200 and speed 110 give a
        // full flight of about 139 units, and a ratio of 0.5 makes the arc about 70 long.
        // MoveForward then takes the height from the curve, so verticalSpeed starts at 0.
        const float length = (2.0f * speed * v / gravity) * superShoesJumpApexRatio;
        superShoesJump = SuperShoesJumpInfo{z, length, z + length, Height()};
        verticalSpeed = 0.0f;
    } else {
        verticalSpeed = CalculateJumpVerticalSpeed(jumpHeight);
    }
    // Only a jump from the ground can count as one over a train. ApplyGravity looks below for a
    // train each time z passes the next sample point.
    if (running && running->currentRunPosition == Running::RunPositions::ground) {
        trainJump = false;
        startedJumpFromGround = true;
        trainJumpSampleZ = z + trainJumpSampleLength;
    }
}

void Character::CheckInAirJump() {
    if (characterController && characterController->isGrounded() && inAirJump) {
        Jump();
        inAirJump = false;
    }
}

void Character::Roll() {
    if (isRolling) return;
    // Marks the glide as used up, so a roll is not held in the air by a helmet. Dropping the
    // super-shoes arc lets the downward speed set below take effect in MoveForward.
    glideTimeLeft = glideTime;
    superShoesJump.reset();
    squeezeCollider.Add(this);
    verticalSpeed =
        (running && running->transitionFromHeight) ? -250.0f : -CalculateJumpVerticalSpeed(jumpHeight);
    isRolling = true;
    OnRoll();
}

void Character::EndRoll() {
    const bool enabled = characterController && characterController->enabled();
    // The capsule grows back to full size while lifted by 2 and is then lowered through the
    // controller, so the floor stops it at its new size. With the controller disabled only the
    // squeeze and the flag are ended.
    if (enabled) characterController->Move(Vec3::up * 2.0f);
    squeezeCollider.Remove(this);
    if (enabled) characterController->Move(Vec3::down * 2.0f);
    isRolling = false;
}

// ---- gravity and forward motion ----

void Character::ApplyGravity() {
    const bool grounded = characterController && characterController->isGrounded();
    const float dt = Time::deltaTime();
    // Needing a downward speed keeps the first frame of a normal jump, when the controller may
    // still report the ground, from being taken as a landing. While running, the gravity added
    // further down makes the speed negative again, so this branch keeps being entered; OnLanding
    // is raised only after a jump or fall.
    if (verticalSpeed < 0.0f && grounded) {
        if (startedJumpFromGround && trainJump && running &&
            running->currentRunPosition == Running::RunPositions::ground)
            OnJumpOverTrain();
        // Landing on anything, a train's roof included, ends the watch for a jump over a train; in
        // the air state it goes on.
        if (running && running->currentRunPosition != Running::RunPositions::air)
            startedJumpFromGround = false;
        verticalSpeed = 0.0f;
        IsGrounded = true;
        if (isJumping || isFalling) {
            isJumping = isFalling = false;
            IsGrounded = true;
            OnLanding(transform());
        }
    } else if (startedJumpFromGround && trainJumpSampleZ < z) {
        RaycastHit hit;
        // Cast from 1 unit above the character's position. One hit on a train is enough: trainJump
        // stays set until the next jump from the ground.
        if (Physics::Raycast(transform().position() + Vec3::up * 1.0f, Vec3::down, hit) && hit.collider) {
            const std::string& tag = hit.collider->gameObject().tag;
            if (tag == "HitMovingTrain" || tag == "HitTrain") trainJump = true;
        }
        trainJumpSampleZ += trainJumpSampleLength;
    }
    if (isFalling && IsGliderhelm()) {
        if (glideTimeLeft < glideTime) {
            // The speed is set, not added to, so the fall speed gathered before is discarded. Half
            // way through the glide the curve gives 0.5, hence half of gliderGravity.
            verticalSpeed = gliderGravity * glideVerticalSpeed.Evaluate(glideTimeLeft / glideTime);
            glideTimeLeft += dt;
        } else {
            verticalSpeed -= gliderGravity * dt;
        }
    } else if (isFalling && IsVTol()) {
        // Hovers at a constant height for glideTime and then falls with full gravity. vTolEnded
        // lets the end event out once, until the next jump clears it.
        if (glideTimeLeft < glideTime) {
            verticalSpeed = 0.0f;
            glideTimeLeft += dt;
        } else {
            if (!vTolEnded) {
                vTolEnded = true;
                OnVTolEnd();
            }
            verticalSpeed -= gravity * dt;
        }
    } else {
        verticalSpeed -= gravity * dt;
    }
    // Covers running off an edge as well as the way down from a jump. Setting isFalling first
    // makes OnHangtime come once per fall and opens the glide and hover branches above on the next
    // call.
    if (!grounded && !isFalling && verticalSpeed < verticalFallSpeedLimit && !isRolling && !isStairing()) {
        isFalling = true;
        OnHangtime();
        IsGrounded = false;
    }
}

void Character::MoveForward() {
    const float dt = Time::deltaTime();
    const float speed = game ? game->currentSpeed : 0.0f;
    const float newZ = z + speed * dt;
    Vector3 vertical = Vec3::up * (verticalSpeed * dt);
    const float heightBefore = Height();
    if (superShoesJump) {
        // The arc is over: no vertical move in this frame, and the speed that gravity built up
        // unseen during the arc is cleared, so the fall starts from rest.
        if (superShoesJump->z_end <= z) {
            superShoesJump.reset();
            verticalSpeed = 0.0f;
            vertical = Vec3::zero;
        } else {
            // The curve gives a height above take-off, and the move is its difference from the
            // present height. With z_start 100 and z_length 70, a newZ of 135 reads the curve at
            // 0.5.
            const float ratio = (newZ - superShoesJump->z_start) / superShoesJump->z_length;
            vertical =
                Vec3::up *
                ((superShoesJump->y_start + superShoesJumpCurve.Evaluate(ratio) * jumpHeightSuperShoes) -
                 heightBefore);
        }
    }
    // A push far beyond any step, not scaled by the frame time, so the controller's collision with
    // the stairs decides the height and the runner does not float off them. A jump is exempt, or
    // it could never leave the stairs.
    if (isStairing() && !isJumping) vertical = Vec3::down * 250.0f;
    Vector3 flat = transform().position();
    flat.y = 0.0f;
    const Vector3 target = track ? track->GetPosition(x, newZ) : Vector3(x, 0.0f, newZ);
    const Vector3 horizontal = target - flat;
    if (characterController && characterController->enabled())
        characterController->Move(vertical + horizontal);
    else
        transform().Translate(horizontal);
    // The distance along the (straight) track: measured from where the track starts.
    z = transform().position().z - (track ? track->GetPosition(0.0f, 0.0f).z : 0.0f);
    // The height before this move, so it lags the present one by a frame's movement.
    if (characterController && characterController->isGrounded()) lastGroundedY = heightBefore;
}

void Character::MoveWithGravity() {
    if (!characterController || !characterController->enabled()) return;
    const float dt = Time::deltaTime();
    // The cap at 0 throws away any upward speed, so this can only lower the character; there is no
    // forward motion and no glide.
    verticalSpeed = std::min(verticalSpeed - gravity * dt, 0.0f);
    characterController->Move(Vec3::up * (verticalSpeed * dt));
}

void Character::ForceLeaveShed() {
    // The set and the flag are cleared together, as in Restart, so that no shed still listed
    // contradicts the flag.
    shedColliders.clear();
    isInsideShed = false;
}

void Character::OnJumpFromWater() {
    isFalling = false;
    isJumping = true;
    // Sets the speed directly, without Jump's ground check or its OnJump event, since there is no
    // ground to take off from. Height 60 with gravity 200 gives about 155.
    verticalSpeed = CalculateJumpVerticalSpeed(60.0f);
}

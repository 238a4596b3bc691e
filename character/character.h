#pragma once
// character/ belongs to the run layer (with core/, track/, powerups/, presentation/): the runner, its
// run states, camera and the following guard call the run controller and are called by it. It may include
// that layer and the layers below it (progression, profile, catalogues, text, audio, store, platform);
// never ui/ or app/.
//
// The player's runner: its position model (lane, lateral position, distance, vertical speed), moved by
// the capsule character controller, and the movement primitives the run states use: lane change, jump,
// roll, gravity and forward motion.
#include <optional>
#include <string>
#include <vector>

#include "character/character_enums.h"
#include "core/variable.h"
#include "platform/animation_curve.h"
#include "platform/event.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"

class CapsuleCollider;
class CharacterCamera;
class CharacterController;
class CharacterModel;
class Collider;
class ContactOutcome;
struct ContactFacts;
class FollowingGuard;
class Game;
class Helmet;
class HelmetCrashEffect;
class IPickup;
class Layers;
class PickupParticles;
class Revive;
class Running;
class SuperShoes;
class Track;

class Character : public Component, public SceneLoadable {
  public:
    using ObstacleType = Character_ObstacleType;
    using CriticalHitType = Character_CriticalHitType;
    using StumbleType = Character_StumbleType;
    using StumbleHorizontalHit = Character_StumbleHorizontalHit;
    using StumbleVerticalHit = Character_StumbleVerticalHit;
    using OnChangeTrackDirection = Character_OnChangeTrackDirection;

    struct SuperShoesJumpInfo {
        float z_start = 0, z_length = 0, z_end = 0, y_start = 0;
    };

    static Character* Instance() { return SceneSingleton<Character>::Get(); }
    void LoadFields(const SceneFields& fields) override;
    void Update() override;

    void Initialize();
    void Restart();

    // ---- movement ----
    void ChangeTrack(int movement, float duration);
    void ForceChangeTrack(int movement, float duration);
    void Jump();
    void CheckInAirJump();
    void Roll();
    void EndRoll();
    void ApplyGravity();
    void MoveForward();
    void MoveWithGravity();
    void ForceLeaveShed();
    void OnJumpFromWater();
    [[nodiscard]] float CalculateJumpVerticalSpeed(float height) const;
    [[nodiscard]] float CalculateJumpVerticalSpeed() const { return CalculateJumpVerticalSpeed(jumpHeight); }
    [[nodiscard]] float JumpLength(float speed, float height) const;

    // ---- contacts (the full rules arrive with the obstacle contacts) ----
    void HandleStumble(StumbleType type, StumbleHorizontalHit horizontal, StumbleVerticalHit vertical,
                       const std::string& colliderName);
    void StartStumble();
    void StopStumble();
    void SetBackToCheckPoint(float zoomTime);
    void OnCharacterColliderEnter(Collider& collider);
    void OnCharacterColliderExit(Collider& collider);
    // A solid has held the running character in place: taken as running into its front, so the runner
    // hops and stumbles over a low one and crashes into anything higher; it never stands there.
    void HitWhileHeldStill(Collider& blocker);
    [[nodiscard]] static ObstacleType ObstacleTypeByTag(const std::string& tag);
    [[nodiscard]] Character_ImpactX GetImpactX(const Collider& collider) const;
    [[nodiscard]] Character_ImpactY GetImpactY(const Collider& collider) const;
    [[nodiscard]] Character_ImpactZ GetImpactZ(const Collider& collider) const;
    void NotifyCriticalHit();
    void HitByTrainSequence();
    void FallIntoWater();
    void NotifyPickup(class IPickup& pickup);
    void HandleRevive();

    // ---- properties ----
    [[nodiscard]] bool IsJumping() const { return isJumping; }
    void SetIsJumping(bool v) { isJumping = v; }
    [[nodiscard]] bool IsFalling() const { return isFalling; }
    void SetIsFalling(bool v) { isFalling = v; }
    [[nodiscard]] bool IsRolling() const { return isRolling; }
    [[nodiscard]] bool IsStumbling() const { return isStumbling; }
    void SetIsStumbling(bool v) { isStumbling = v; }
    [[nodiscard]] bool IsInsideShed() const { return isInsideShed; }
    [[nodiscard]] bool IsInsideUnderpass() const { return isInsideUnderpass; }
    [[nodiscard]] int TrackIndex() const { return trackIndex; }
    [[nodiscard]] VariableBool& SqueezeCollider() { return squeezeCollider; }
    [[nodiscard]] bool IsJumpingHigher() const;
    void SetIsJumpingHigher(bool v) { isJumpingHigher = v; }
    [[nodiscard]] bool IsGliderhelm() const;
    [[nodiscard]] bool IsVTol() const;
    [[nodiscard]] bool IsTelehelm() const;
    [[nodiscard]] bool isStairing() const;
    [[nodiscard]] bool IsAboveGround() const { return transform().position().y > 20.0f; }
    void SetPosition(const Vector3& p);

    // ---- fields ----
    Transform* characterRoot = nullptr;
    CapsuleCollider* characterCollider = nullptr;
    float characterAngle = 45.0f;
    PickupParticles* CharacterPickupParticleSystem = nullptr;
    HelmetCrashEffect* helmetCrashParticleSystem = nullptr;  // the board breaking; off until it breaks
    float ColliderTrackWidth = 17.0f;
    CharacterController* characterController = nullptr;
    CharacterModel* characterModel = nullptr;
    CharacterCamera* characterCamera = nullptr;
    Helmet* helmet = nullptr;
    SuperShoes* superShoes = nullptr;
    Running* running = nullptr;
    int trackIndex = 1;
    float x = 0.0f;
    float z = 0.0f;
    float verticalSpeed = 0.0f;
    float lastGroundedY = 0.0f;
    float shedMaxY = 0.0f;
    float jumpHeight = 20.0f;
    float gravity = 200.0f;
    float jumpHeightNormal = 20.0f;
    float jumpHeightSuperShoes = 40.0f;
    float verticalFallSpeedLimit = -1.0f;
    float stumbleCornerTolerance = 15.0f;
    float stumbleDecayTime = 5.0f;
    bool inAirJump = false;
    float gliderGravity = 0.01f;
    float glideTime = 1.0f;
    AnimationCurve glideVerticalSpeed;
    Variable<bool> IsGrounded{false};
    AnimationCurve superShoesJumpCurve;
    float superShoesJumpApexRatio = 0.5f;
    float hitPoistionDistance = 0.0f;
    bool stopColliding = false;
    float sameLaneTimeStamp = 0.0f;
    Vector3 characterColliderCenter{0.0f};
    float characterColliderHeight = 0.0f;
    Vector3 characterControllerCenter{0.0f};
    float characterControllerHeight = 0.0f;
    float characterRotation = 0.0f;
    Game* game = nullptr;
    FollowingGuard* guard = nullptr;
    float glideTimeLeft = 0.0f;
    int initialTrackIndex = 1;
    bool isFalling = false, isGliderhelm = false, isInsideShed = false, isInsideUnderpass = false,
         isJumping = false, isJumpingHigher = false, isRolling = false, isStumbling = false,
         isTelehelm = false, isVTol = false;
    int killSwitchUpdates = 5;
    std::string lastHitTag;
    int lastObstacleTriggerTrackIndex = 0;
    ObstacleType lastObstacleTriggerType = ObstacleType::None;
    float lastZ = 0.0f;
    Layers* layers = nullptr;
    float originaljumpHeightSuperShoes = 40.0f;
    Revive* revive = nullptr;
    VariableBool squeezeCollider;
    bool startedJumpFromGround = false;
    bool trainJump = false;
    float trainJumpSampleLength = 10.0f;
    float trainJumpSampleZ = 0.0f;
    // The shed and underpass volumes being touched (a handful at most; reserved, so contacts allocate
    // nothing).
    std::vector<const Collider*> shedColliders;
    std::vector<const Collider*> underpassColliders;
    std::optional<SuperShoesJumpInfo> superShoesJump;
    Track* track = nullptr;
    float trackIndexPosition = 1.0f;
    int trackIndexTarget = 1;
    int trackMovement = 0;
    int trackMovementNext = 0;
    float verticalSpeed_jumpTolerance = -30.0f;
    bool vTolEnded = false;

    Event<OnChangeTrackDirection> OnChangeTrack;
    Event<CriticalHitType> OnCriticalHit;
    Event<> OnHangtime;
    Event<> OnHitByTrain;
    Event<> OnFallIntoWater;
    Event<> OnJump;
    Event<> OnJumpIfHitByTrain;
    Event<> OnJumpOverTrain;
    Event<Transform&> OnLanding;
    Event<ObstacleType> OnPassedObstacle;
    Event<> OnResetTeleportFX;
    Event<> OnRoll;
    Event<> OnRollGuard;
    Event<StumbleType, StumbleHorizontalHit, StumbleVerticalHit, const std::string&> OnStumble;
    Event<float, float> OnTelehelmEnd;
    Event<float, Vector3> OnTelehelmStart;
    Event<float> OnTutorialMoveBackToCheckPoint;
    Event<> OnTutorialStartFromCheckPoint;
    Event<> OnVTolEnd;

    // Frames with the stuck-while-teleporting kill switch armed (diagnostics and tests).
    int killSwitchFired = 0;

  private:
    Routine ChangeTrackRoutine(int movement, float duration);
    Routine Telehelm(Vector3 offset);
    Routine StumbleDecay();
    Routine MoveCharacterToPosition(float newX, float newZ, float time);
    // A contact as the contact rules see it, and the one step that carries out what they decided.
    [[nodiscard]] ContactFacts ContactFactsOf(const Collider& collider, const IPickup* pickup) const;
    void ApplyContact(const ContactOutcome& outcome, Collider& collider, IPickup* pickup);
    void RaiseCriticalHit(CriticalHitType type);
    void DelegateIsInGame(bool isInGame);
    void DelegateSqueeze(bool squeeze);
    void KillSwitchOn();
    [[nodiscard]] float Height() const { return transform().position().y; }
    bool initialized_ = false;
};

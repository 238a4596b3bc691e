#pragma once
// The normal run state: each frame it lays track ahead, takes input, applies gravity, moves the
// character forward, places the camera and counts distance.
#include <deque>

#include "character/curve.h"
#include "character/smooth_damp.h"
#include "core/character_state.h"
#include "platform/scene_loader.h"

class Character;
class CharacterCamera;
class Collider;
class Game;
class Tunnel;

class Running : public CharacterState, public SceneLoadable {
  public:
    enum class RunPositions { ground = 0, station = 1, train = 2, movingTrain = 3, air = 4 };

    static Running* Instance() { return SceneSingleton<Running>::Get(); }
    void LoadFields(const SceneFields& fields) override;
    void Awake() override;

    Routine Begin() override;
    void HandleSwipe(SwipeDir swipeDir) override;
    void HandleDoubleTap() override;
    void HandleCriticalHit(bool isShake) override;

    void StartTunnel(float tunnelLength);
    void EndTunnel() {}
    void StartUpstair(float stairLength, Tunnel* t);
    void EndUpstair();
    void StartDownstair(float stairLength, Tunnel* t);
    void EndDownstair();
    [[nodiscard]] float GetStairYAtZ() const;
    [[nodiscard]] float GetStairYAtZ(float z) const;
    [[nodiscard]] float GetDeltaY(float deltaz) const;
    void UpdateGroundTag(Transform& characterTransform);
    void LandedOnTrain(Collider& trainCollider);

    float slowDownDuration = 0.625f;
    float slowDownRatio = 1.0f;
    float tunnelDelta = -20.0f;
    float stairDeltaLength = 66.0f;
    float upstairDelta = -20.0f;
    float downstairDelta = 20.0f;
    Vector3 cameraOffset{0.0f, 33.0f, -33.0f};
    float cameraOffsetSmoothDuration = 0.5f;
    float cameraAimOffset = 20.0f;
    float cameraFOV = 60.0f;
    float smoothCameraXDuration = 0.05f;
    float ySmoothDuration = 0.1f;
    float characterChangeTrackLength = 30.0f;
    float ySmoothDurationPowerJumper = 0.1f;
    float transitionTimeMax = 1.0f;
    float speedupTransitionTime = 5.0f;
    float speedupTransitionTimeLow = 10.0f;
    float transitionTimeFlypack = 1.0f;
    // How long a solid may hold the runner in place before it counts as having been run into.
    float heldStillTime = 0.25f;
    bool transitionFromHeight = false;
    bool transitionFromPowerJumper = false;
    RunPositions currentRunPosition = RunPositions::ground;
    bool inStair = false;
    Tunnel* tunnel = nullptr;
    std::deque<const Collider*> GrindedTrains;
    int GrindedTrainsBufferSize = 5;
    Curve offsetDeltaCurve;
    float tunnelStartZ = 0.0f;

    Character* character = nullptr;
    CharacterCamera* characterCamera = nullptr;
    Game* game = nullptr;

  private:
    // A staircase's camera offset: delta held between its two ramps, leaving the line the given way.
    void StartStair(float stairLength, Tunnel* t, float delta, float leaveDirection);
    void UpdateRunStateMeters();
    void WatchHeldStill(float zBefore);
    float heldStillFor_ = 0.0f;
};

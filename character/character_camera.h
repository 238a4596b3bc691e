#pragma once
// The game camera: applies the position and look-at point the active run state decides, adds a shake,
// and offers a field-of-view pulse. On top of that it carries what only dresses the picture: a short
// hit when the runner crashes, and a slight widening of the view as the run speeds up. With reduced
// motion the picture holds still: no shake, no hit, no pulse, no widening (the shake's own values are
// still worked out, so a run is the same with the option on or off).
#include "platform/scene.h"

class Camera;

class CharacterCamera : public Component {
  public:
    static CharacterCamera* Instance() { return SceneSingleton<CharacterCamera>::Get(); }
    void Awake() override;
    void LateUpdate() override;
    // The menu's camera work turns the follow off: it gets the plain view back.
    void OnDisable() override;

    void Shake();
    void Shake(float intensity);
    void ResetShake() { shake = Vec3::zero; }
    void FOVGip(float time, float multiplier);
    // A jolt of the picture that dies away within kHitSeconds; strength in world units.
    void Hit(float strength);
    // How far the run is along its speed range (0 = the slowest, 1 = the fastest): the view widens by up
    // to kSpeedWideningDegrees, eased in so that the change is felt rather than seen.
    void SetSpeedFeel(float share);
    [[nodiscard]] Vector3 hitOffset() const { return hitOffset_; }
    [[nodiscard]] float speedWidening() const { return widening_; }
    static constexpr float kHitSeconds = 0.45f;
    static constexpr float kSpeedWideningDegrees = 6.0f;
    [[nodiscard]] Camera* camera() const { return _camera; }

    Vector3 position{0.0f};
    Vector3 target{0.0f, 0.0f, 1.0f};
    float speed = 0.0f;
    Camera* _camera = nullptr;
    Vector3 diff{0.0f};
    bool fovGipping = false;
    float lastZ = 0.0f;
    Vector3 shake{0.0f};

  private:
    Routine ShakeRoutine();
    Routine FovGipRoutine(float time, float multiplier);
    // Keeps the field of view's width in proportion when the window changes shape.
    void FollowAspect();
    float lastAspect_ = 0.0f;
    void ApplyPictureEffects(float dt);
    float hitAge_ = kHitSeconds;
    float hitStrength_ = 0.0f;
    Vector3 hitOffset_{0.0f};
    float speedShare_ = 0.0f;
    float widening_ = 0.0f;
    Scheduler::Id shakeRoutine_ = 0;
};

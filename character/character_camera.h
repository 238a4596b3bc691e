#pragma once
// The game camera: applies the position and look-at point the active run state decides, adds a shake,
// and offers a field-of-view pulse.
#include "platform/scene.h"

class Camera;

class CharacterCamera : public Component {
  public:
    static CharacterCamera* Instance() { return SceneSingleton<CharacterCamera>::Get(); }
    void Awake() override;
    void LateUpdate() override;

    void Shake();
    void Shake(float intensity);
    void ResetShake() { shake = Vec3::zero; }
    void FOVGip(float time, float multiplier);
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
    Scheduler::Id shakeRoutine_ = 0;
};

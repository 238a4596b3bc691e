#pragma once
// Critically damped smoothing of a float or a vector toward a target, one frame at a time: the camera
// follow, the guard and the run states ease values with it.
#include "platform/math.h"

// One frame of critically damped smoothing from current toward target over about smoothTime seconds.
// speed carries the rate of change between frames. A frame of no time (paused) changes nothing; the
// speed is not limited.
[[nodiscard]] float SmoothDampStep(float current, float target, float& speed, float smoothTime, float dt);

// Smooths one float; a frame whose result is not a number is discarded.
class SmoothDampFloat {
  public:
    SmoothDampFloat() = default;
    SmoothDampFloat(float value, float smoothTime) : smoothTime(smoothTime), target(value), value(value) {}

    float smoothTime = 0.0f;
    float target = 0.0f;
    float value = 0.0f;
    float valueSpeed = 0.0f;

    [[nodiscard]] float Value() const { return value; }
    void SetValue(float v) { value = v; }
    [[nodiscard]] float Target() const { return target; }
    void SetTarget(float t) { target = t; }
    [[nodiscard]] float SmoothTime() const { return smoothTime; }
    void SetSmoothTime(float s) { smoothTime = s; }

    // Advances one frame of game time (Time::deltaTime()).
    void Update();
    void Update(float dt);
};

// Smooths each component of a vector independently; a component whose result is not a number keeps its
// previous value.
class SmoothDampVector3 {
  public:
    SmoothDampVector3() = default;
    SmoothDampVector3(const Vector3& value, float smoothTime)
        : smoothTime(smoothTime), target(value), value(value) {}

    float smoothTime = 0.0f;
    Vector3 target{0.0f};
    Vector3 value{0.0f};
    Vector3 velocity{0.0f};

    [[nodiscard]] const Vector3& Value() const { return value; }
    void SetValue(const Vector3& v) { value = v; }
    [[nodiscard]] const Vector3& Target() const { return target; }
    void SetTarget(const Vector3& t) { target = t; }
    [[nodiscard]] float SmoothTime() const { return smoothTime; }
    void SetSmoothTime(float s) { smoothTime = s; }
    [[nodiscard]] const Vector3& Velocity() const { return velocity; }
    void SetVelocity(const Vector3& v) { velocity = v; }

    // Advances one frame of game time (Time::deltaTime()).
    void Update();
    void Update(float dt);
};

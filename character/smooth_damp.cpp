#include "character/smooth_damp.h"

#include <cmath>

#include "platform/time.h"

namespace {
// A smooth time of 0 would make the step divide by zero; this tiny floor makes it snap instead.
constexpr float kMinSmoothTime = 0.0001f;

// One frame for one component; keeps value and speed when the result is not a number.
void StepComponent(float& value, float target, float& speed, float smoothTime, float dt) {
    float nextSpeed = speed;
    const float next = SmoothDampStep(value, target, nextSpeed, smoothTime, dt);
    if (std::isnan(next) || std::isnan(nextSpeed)) return;
    value = next;
    speed = nextSpeed;
}
}  // namespace

float SmoothDampStep(float current, float target, float& speed, float smoothTime, float dt) {
    // Paused frames: the formula's overshoot correction divides by dt.
    if (!(dt > 0.0f)) return current;
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float k = omega * dt;
    const float e = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
    const float d = current - target;
    const float tmp = (speed + omega * d) * dt;
    speed = (speed - omega * tmp) * e;
    float next = target + (d + tmp) * e;
    // Never pass the target: land on it and stop.
    if ((target - current > 0.0f) == (next > target)) {
        next = target;
        speed = (next - target) / dt;
    }
    return next;
}

void SmoothDampFloat::Update() {
    Update(Time::deltaTime());
}

void SmoothDampFloat::Update(float dt) {
    StepComponent(value, target, valueSpeed, smoothTime, dt);
}

void SmoothDampVector3::Update() {
    Update(Time::deltaTime());
}

void SmoothDampVector3::Update(float dt) {
    for (int i = 0; i < 3; ++i) StepComponent(value[i], target[i], velocity[i], smoothTime, dt);
}

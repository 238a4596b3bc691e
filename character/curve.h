#pragma once
// A keyframed path of a vector over time, one curve per axis: the camera offset through tunnels and
// staircases follows one.
#include "platform/animation_curve.h"
#include "platform/math.h"

class Curve {
  public:
    AnimationCurve curveX;
    AnimationCurve curveY;
    AnimationCurve curveZ;
    // The keyed time range; empty (min > max) until the first key.
    float min = Mathf::Infinity;
    float max = -Mathf::Infinity;

    // A key on every axis with flat tangents.
    void AddKey(float time, const Vector3& value);
    // Tangents per axis (slopes per second).
    void AddKey(float time, const Vector3& value, const Vector3& inTangent, const Vector3& outTangent);

    // Zero for a curve without keys.
    [[nodiscard]] Vector3 Evaluate(float time) const;
};

/*
 * Keys a vector path as three scalar curves that share their key times, and widens the keyed range
 * as keys arrive.
 */
#include "character/curve.h"

void Curve::AddKey(float time, const Vector3& value) {
    AddKey(time, value, Vec3::zero, Vec3::zero);
}

void Curve::AddKey(float time, const Vector3& value, const Vector3& inTangent, const Vector3& outTangent) {
    curveX.AddKey(Keyframe{time, value.x, inTangent.x, outTangent.x});
    curveY.AddKey(Keyframe{time, value.y, inTangent.y, outTangent.y});
    curveZ.AddKey(Keyframe{time, value.z, inTangent.z, outTangent.z});
    // Keys may come in any order: times 2 and then 0 leave the range at 0 to 2.
    min = std::min(min, time);
    max = std::max(max, time);
}

Vector3 Curve::Evaluate(float time) const {
    return Vector3(curveX.Evaluate(time), curveY.Evaluate(time), curveZ.Evaluate(time));
}

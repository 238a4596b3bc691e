/*
 * Builds keyframed curves from scene data and samples them. Read turns away a field that is not an
 * array and passes the rest to FromJson, which checks each key's shape and inserts it through
 * AddKey. Evaluate depends on the order AddKey keeps: its binary search needs sorted times, and
 * its division needs neighbouring times to differ.
 */
#include "platform/animation_curve.h"

#include <algorithm>

#include "platform/log.h"

void AnimationCurve::AddKey(const Keyframe& key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    // lower_bound stops at the first key not earlier than the new one, so a key with the same time
    // can only be here.
    if (it != keys_.end() && it->time == key.time)
        *it = key;
    else
        keys_.insert(it, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    // With a single key, this check and the one above cover every ordinary time, so the code below
    // has two keys to work with.
    if (time >= keys_.back().time) return keys_.back().value;
    // First key strictly after time; the range checks above keep it inside (begin, end).
    auto right = std::upper_bound(keys_.begin(), keys_.end(), time,
                                  [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *right;
    const Keyframe& k0 = *(right - 1);
    const float span = k1.time - k0.time;
    // s runs from 0 at k0 to 1 at k1. With flat keys (0, 0) and (2, 10), time 0.5 gives s = 0.25,
    // h01 = 0.15625 and a result of 1.5625.
    const float s = (time - k0.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Hermite basis; the tangents are slopes per second, so they scale with the segment's length.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = 3.0f * s2 - 2.0f * s3;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * k0.outTangent * span + h01 * k1.value + h11 * k1.inTangent * span;
}

AnimationCurve AnimationCurve::FromJson(const SceneFields::Json& json, const std::string& context) {
    AnimationCurve curve;
    if (!json.is_array()) {
        Log::Error(context + ": a curve should be [[time, value], ...], got " + json.dump());
        return curve;
    }
    for (const auto& key : json) {
        float numbers[4] = {};
        // The size test comes first, so the short-circuit keeps the indexing below within the
        // key's array.
        const bool shaped =
            key.is_array() && (key.size() == 2 || key.size() == 4) &&
            SceneFields::AsFloat(key[0], numbers[0]) && SceneFields::AsFloat(key[1], numbers[1]) &&
            (key.size() == 2 ||
             (SceneFields::AsFloat(key[2], numbers[2]) && SceneFields::AsFloat(key[3], numbers[3])));
        if (!shaped) {
            Log::Error(context +
                       ": a curve key should be [time, value] or [time, value, inTangent, "
                       "outTangent], got " +
                       key.dump());
            continue;
        }
        Keyframe k{numbers[0], numbers[1]};
        if (key.size() == 4) {
            k.inTangent = numbers[2];
            k.outTangent = numbers[3];
        }
        curve.AddKey(k);
    }
    return curve;
}

bool AnimationCurve::Read(const SceneFields& fields, const char* key, AnimationCurve& out) {
    if (!fields.Has(key)) return false;
    const auto& json = fields.json().at(key);
    const std::string context = fields.context() + "." + key;
    // FromJson answers a non-array with an empty curve, which would overwrite out, so the check is
    // made here first. An array whose keys are all malformed still replaces out and returns true.
    if (!json.is_array()) {
        Log::Error(context + ": a curve should be [[time, value], ...], got " + json.dump());
        return false;
    }
    out = FromJson(json, context);
    return true;
}

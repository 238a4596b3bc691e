#pragma once
// A keyframed curve of one value over time: cubic Hermite segments between neighbouring keys, held at the
// end keys' values outside the keyed range. Jump profiles, glide speeds and camera offsets are built on it.
#include <string>
#include <vector>

#include "platform/scene_fields.h"

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    // Slopes (value per second) arriving at and leaving the key.
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve {
  public:
    AnimationCurve() = default;

    // Keeps the keys sorted by time; a key at a time already keyed replaces that key.
    void AddKey(const Keyframe& key);
    // A key with flat tangents.
    void AddKey(float time, float value) { AddKey(Keyframe{time, value, 0.0f, 0.0f}); }

    // 0 without keys.
    [[nodiscard]] float Evaluate(float time) const;
    [[nodiscard]] int length() const { return static_cast<int>(keys_.size()); }
    [[nodiscard]] const std::vector<Keyframe>& keys() const { return keys_; }

    // The scene form: [[t, v], [t, v, inTangent, outTangent], ...]. Malformed keys are logged (under
    // context) and skipped.
    [[nodiscard]] static AnimationCurve FromJson(const SceneFields::Json& json,
                                                 const std::string& context = "curve");
    // Reads fields[key] into out when present; out is left unchanged when the field is absent or not an
    // array.
    static bool Read(const SceneFields& fields, const char* key, AnimationCurve& out);

  private:
    std::vector<Keyframe> keys_;
};

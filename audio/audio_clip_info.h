#pragma once
// One effect's record as the scene gives it: the clip (by name; none set means the record plays nothing)
// and the ranges its volume and pitch are drawn from each time it plays.
#include <string>

#include "platform/audio.h"
#include "platform/scene_fields.h"

enum class AudioRolloffMode { Logarithmic, Linear, Custom };

struct AudioClipInfo {
    AudioClipInfo() = default;
    explicit AudioClipInfo(std::string clip, float minPitch = 0.8f, float maxPitch = 1.1f,
                           float minVolume = 0.5f, float maxVolume = 0.7f)
        : clipName(std::move(clip)),
          minPitch(minPitch),
          maxPitch(maxPitch),
          minVolume(minVolume),
          maxVolume(maxVolume) {}

    // The clip, looked up by name among the loaded clips (once, until the clips change: a coin chain plays it
    // many times a second); null when none is set or it did not load.
    [[nodiscard]] const AudioClip* Clip() const {
        if (lookedUpAt_ != Audio::ClipsGeneration()) {
            clip_ = clipName.empty() ? nullptr : Audio::FindClip(clipName);
            lookedUpAt_ = Audio::ClipsGeneration();
        }
        return clip_;
    }

    // Reads `key` of the scene fields: a clip name, or {"clip", "minPitch", "maxPitch", "minVolume",
    // "maxVolume"}; what is absent keeps its value.
    void Read(const SceneFields& fields, const char* key);

    std::string clipName;  // set through the constructor or Read, which forget the clip looked up before
    float minPitch = 0.8f;
    float maxPitch = 1.1f;
    float minVolume = 0.5f;
    float maxVolume = 0.7f;
    AudioRolloffMode Rollof = AudioRolloffMode::Linear;

  private:
    mutable const AudioClip* clip_ = nullptr;
    mutable uint64_t lookedUpAt_ = 0;  // no generation is 0: the first call looks up
};

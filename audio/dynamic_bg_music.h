#pragma once
// A layered ambience under the music: a quiet master bed loops for ever while each of five layers, again
// and again, takes a clip no other layer plays, joins in at the master's place, fades up over many
// seconds, holds, fades out and rests.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"

class DynamicBgMusic : public Component, public SceneLoadable {
  public:
    static constexpr int kLayers = 5;

    void LoadFields(const SceneFields& fields) override;
    void Awake() override;

    std::vector<std::string> audioClips;
    std::string masterClip;
    float minFadeTime = 8.0f;
    float maxFadeTime = 16.0f;
    float minPlayingTime = 4.0f;
    float maxPlayingTime = 10.0f;
    float minPauseTime = 0.0f;
    float maxPauseTime = 4.0f;
    float minPlayingVolume = 0.3f;
    float maxPlayingVolume = 0.6f;
    float masterSourceVolume = 0.2f;

    [[nodiscard]] AudioSource* layer(int i) { return audioSources[static_cast<std::size_t>(i)].get(); }
    [[nodiscard]] AudioSource* master() { return masterSource.get(); }

  private:
    Routine LayerFader(int layer);
    Routine FadeTo(AudioSource& source, float target, float seconds);
    // A clip that no layer plays (the layer's own included); none when every clip is taken.
    [[nodiscard]] const AudioClip* FreeClip() const;

    std::vector<const AudioClip*> clips_;
    std::array<std::unique_ptr<AudioSource>, kLayers> audioSources;
    std::unique_ptr<AudioSource> masterSource;
};

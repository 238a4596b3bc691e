/*
 * Runs a looping master clip and one endless coroutine per active layer, which fades clips in and
 * out above it. LoadFields supplies names and ranges, and Awake turns the names into clips, so the
 * fields have to be set first. The layers share audioSources: FreeClip looks through it to see
 * which clips are held, and a resting layer still holds its last one.
 */
#include "audio/dynamic_bg_music.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/random.h"
#include "platform/time.h"

void DynamicBgMusic::LoadFields(const SceneFields& f) {
    // Names are appended to the list, so a second call adds to it; entries that are not strings
    // are skipped.
    if (f.Has("audioClips") && f.json().at("audioClips").is_array())
        for (const auto& c : f.json().at("audioClips"))
            if (c.is_string()) audioClips.push_back(c.get<std::string>());
    f.Read("masterClip", masterClip);
    f.Read("minFadeTime", minFadeTime);
    f.Read("maxFadeTime", maxFadeTime);
    f.Read("minPlayingTime", minPlayingTime);
    f.Read("maxPlayingTime", maxPlayingTime);
    f.Read("minPauseTime", minPauseTime);
    f.Read("maxPauseTime", maxPauseTime);
    f.Read("minPlayingVolume", minPlayingVolume);
    f.Read("maxPlayingVolume", maxPlayingVolume);
    f.Read("masterSourceVolume", masterSourceVolume);
}

void DynamicBgMusic::Awake() {
    clips_.clear();
    for (const std::string& name : audioClips)
        if (const AudioClip* c = Audio::FindClip(name)) clips_.push_back(c);
    masterSource = std::make_unique<AudioSource>();
    masterSource->clip = Audio::FindClip(masterClip);
    masterSource->loop = true;
    masterSource->SetVolume(masterSourceVolume);
    masterSource->Play();
    if (clips_.empty()) return;  // a session without the sound folder: nothing to layer
    // Each layer needs a clip of its own to move to: with no more clips than layers, the extra layers rest.
    const int layers = std::min<int>(kLayers, static_cast<int>(clips_.size()) - 1);
    // Six clips give min(5, 5), all five layers; four clips give three layers, and one clip gives
    // none.
    if (layers < kLayers)
        Log::Warning("The layered ambience has " + std::to_string(clips_.size()) + " clips for " +
                     std::to_string(kLayers) + " layers; " + std::to_string(std::max(layers, 0)) + " play");
    for (int i = 0; i < kLayers; ++i) {
        auto& s = audioSources[static_cast<std::size_t>(i)];
        s = std::make_unique<AudioSource>();
        s->loop = true;
        // The index relies on the integer Range leaving out its upper end. Two layers may draw the
        // same clip here; LayerFader looks for a free one before it plays.
        s->clip = clips_[static_cast<std::size_t>(CosmeticRandom::Range(0, static_cast<int>(clips_.size())))];
        s->SetVolume(0.0f);
    }
    for (int i = 0; i < layers; ++i) StartCoroutine(LayerFader(i));
}

const AudioClip* DynamicBgMusic::FreeClip() const {
    // A fixed array avoids an allocation at each pick; unused clips beyond the sixteenth are not
    // considered in that pick.
    const AudioClip* free[16];
    int count = 0;
    for (const AudioClip* c : clips_) {
        bool used = false;
        for (const auto& s : audioSources)
            if (s && s->clip == c) used = true;
        if (!used && count < 16) free[count++] = c;
    }
    return count == 0 ? nullptr : free[CosmeticRandom::Range(0, count)];
}

// Moves the volume in a straight line from its present level: from 0 to 0.5 over 10 seconds, it is
// 0.25 halfway. A time of zero or less reaches the target after one frame.
Routine DynamicBgMusic::FadeTo(AudioSource& source, float target, float seconds) {
    const float from = source.volume();
    float factor = 0.0f;
    while (factor < 1.0f) {
        source.SetVolume(from + (target - from) * factor);
        factor += seconds > 0.0f ? Time::deltaTime() / seconds : 1.0f;
        co_yield nullptr;
    }
    // The loop ends once factor reaches 1 without applying it, so the exact target is set here.
    source.SetVolume(target);
}

Routine DynamicBgMusic::LayerFader(int layer) {
    // This reference is held across every wait below, so the layer's AudioSource must not be
    // replaced while its fader runs.
    AudioSource& source = *audioSources[static_cast<std::size_t>(layer)];
    for (;;) {
        // The source is silent here, at volume 0 from Awake or from the last fade-out, so the
        // change of clip is not heard. With no free clip the layer keeps the one it has.
        if (const AudioClip* clip = FreeClip()) source.clip = clip;
        source.PlayFrom(masterSource->time());
        co_await FadeTo(source, CosmeticRandom::Range(minPlayingVolume, maxPlayingVolume),
                        CosmeticRandom::Range(minFadeTime, maxFadeTime));
        co_await WaitForSeconds{CosmeticRandom::Range(minPlayingTime, maxPlayingTime)};
        co_await FadeTo(source, 0.0f, CosmeticRandom::Range(minFadeTime, maxFadeTime));
        source.Stop();
        co_await WaitForSeconds{CosmeticRandom::Range(minPauseTime, maxPauseTime)};
    }
}

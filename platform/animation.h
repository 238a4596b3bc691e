#pragma once
// The playback state of a model's animation clips: which clips play, their times, speeds and blend
// weights, cross-fades and queued cross-fades per layer. Nothing is drawn here; the run's rules read clip
// lengths and ends (a roll lasts its clip) and the presentation reads the weights.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/event.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"

enum class WrapMode {
    Once,          // stops at its length (and reports its end)
    Loop,          // starts over at its length
    ClampForever,  // holds its last frame until stopped
};

// One clip's playback state.
struct AnimationState {
    std::string name;
    float length = 0.0f;  // seconds at speed 1
    float time = 0.0f;    // seconds into the clip
    float speed = 1.0f;   // playback rate
    float weight = 0.0f;  // blend weight, 0..1
    float targetWeight = 0.0f;
    float fadeSpeed = 0.0f;  // weight per second toward targetWeight while a fade runs, else 0
    int layer = 0;
    bool enabled = false;  // playing
    WrapMode wrap = WrapMode::Once;

    [[nodiscard]] float normalizedTime() const { return length > 0.0f ? time / length : 0.0f; }
};

class Animation : public Component, public SceneLoadable {
  public:
    Animation() { queued_.reserve(8); }  // queued cross-fades come and go in play without allocating

    // Adds a clip, or redefines the clip of that name (its playback state is kept). Its speed starts at 1.
    AnimationState& AddClip(std::string name, float length, int layer = 0, WrapMode wrap = WrapMode::Once);

    // The clip's state, or null when there is no clip of that name. States keep their address for the
    // component's life.
    [[nodiscard]] AnimationState* GetState(std::string_view name);
    [[nodiscard]] const AnimationState* GetState(std::string_view name) const;
    [[nodiscard]] AnimationState* operator[](std::string_view name) { return GetState(name); }
    // Seconds at speed 1; 0 for an unknown clip.
    [[nodiscard]] float ClipLength(std::string_view name) const;
    [[nodiscard]] int clipCount() const { return static_cast<int>(states_.size()); }
    [[nodiscard]] const AnimationState& GetState(int index) const {
        return *states_.at(static_cast<size_t>(index));
    }

    // Starts the clip at once from time 0 at full weight and stops the other clips of its layer. Cancels
    // the cross-fades queued on that layer. False (logged) for an unknown clip.
    bool Play(std::string_view name);
    // Blends the clip in over fadeLength seconds and the other clips of its layer out; a clip that is not
    // playing starts from time 0. Cancels the cross-fades queued on that layer.
    bool CrossFade(std::string_view name, float fadeLength = 0.3f);
    // A cross-fade that waits until the clips playing on the clip's layer have ended (a clip fading out
    // counts as ended; a looping clip never ends by itself). Starts at once on an idle layer.
    bool CrossFadeQueued(std::string_view name, float fadeLength = 0.3f);
    // Stops every clip and drops every queued cross-fade.
    void Stop();
    // Stops that clip and drops its queued cross-fades.
    void Stop(std::string_view name);

    [[nodiscard]] bool IsPlaying(std::string_view name) const;
    [[nodiscard]] bool isPlaying() const;

    // Raised with the clip's name when a Once clip reaches its end (the clip is stopped by then).
    Event<const std::string&> OnClipEnded;

    // The clip started when the component starts (none when empty or unknown).
    std::string playAutomatically;

    void Start() override;
    // Advances by the frame's game time: a time scale of 0 freezes every clip and fade.
    void Update() override;
    void LoadFields(const SceneFields& fields) override;

  private:
    struct QueuedFade {
        AnimationState* state;
        float fadeLength;
    };
    void Advance(float dt);
    void StartFade(AnimationState& state, float fadeLength, bool rewind);
    void StopState(AnimationState& state);
    void DropQueued(int layer);
    [[nodiscard]] bool LayerBusy(int layer) const;
    AnimationState* Find(std::string_view name, const char* operation);

    std::vector<std::unique_ptr<AnimationState>> states_;
    std::vector<char> endedThisFrame_;  // by state index; ends are reported after every clip has advanced
    std::vector<QueuedFade> queued_;    // in the order asked
};

// Makes "Animation" available to scene descriptions.
void RegisterAnimationComponents();

/*
 * Keeps clip times and blend weights moving and decides, layer by layer, which clips run. Play and
 * the cross-fades only set a clip's state and its targets; the per-frame advance then moves times
 * and weights, reports the clips that ended, and finally starts queued fades whose layer has
 * become idle. Clip states and end marks share one index, and the queue points straight at the
 * states.
 */
#include "platform/animation.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/time.h"

namespace {
// An unknown name leaves the output untouched, so the caller's default stays in force.
bool ParseWrap(std::string_view text, WrapMode& out) {
    if (text == "Once") return out = WrapMode::Once, true;
    if (text == "Loop") return out = WrapMode::Loop, true;
    if (text == "ClampForever") return out = WrapMode::ClampForever, true;
    return false;
}
}  // namespace

AnimationState& Animation::AddClip(std::string name, float length, int layer, WrapMode wrap) {
    AnimationState* state = GetState(name);
    if (!state) {
        states_.push_back(std::make_unique<AnimationState>());
        // Grows together with the states, because the advance marks an ended clip by its state
        // index.
        endedThisFrame_.push_back(0);
        state = states_.back().get();
        state->name = std::move(name);
    }
    state->length = std::max(0.0f, length);
    state->layer = layer;
    state->wrap = wrap;
    return *state;
}

AnimationState* Animation::GetState(std::string_view name) {
    for (const auto& s : states_)
        if (s->name == name) return s.get();
    return nullptr;
}

const AnimationState* Animation::GetState(std::string_view name) const {
    for (const auto& s : states_)
        if (s->name == name) return s.get();
    return nullptr;
}

float Animation::ClipLength(std::string_view name) const {
    const AnimationState* s = GetState(name);
    return s ? s->length : 0.0f;
}

AnimationState* Animation::Find(std::string_view name, const char* operation) {
    AnimationState* s = GetState(name);
    if (!s) Log::Warning("Animation: no clip named '" + std::string(name) + "' to " + operation);
    return s;
}

bool Animation::Play(std::string_view name) {
    AnimationState* s = Find(name, "play");
    if (!s) return false;
    // Dropped first, since a fade queued earlier would otherwise take over the layer once this
    // clip ends.
    DropQueued(s->layer);
    for (const auto& other : states_)
        if (other.get() != s && other->enabled && other->layer == s->layer) StopState(*other);
    s->enabled = true;
    s->time = 0.0f;
    s->weight = s->targetWeight = 1.0f;
    s->fadeSpeed = 0.0f;
    return true;
}

bool Animation::CrossFade(std::string_view name, float fadeLength) {
    AnimationState* s = Find(name, "cross-fade to");
    if (!s) return false;
    DropQueued(s->layer);
    StartFade(*s, fadeLength, false);
    return true;
}

bool Animation::CrossFadeQueued(std::string_view name, float fadeLength) {
    AnimationState* s = Find(name, "queue");
    if (!s) return false;
    // With nothing playing there is no end to wait for, so the fade starts now, and from time 0
    // even if the clip is still fading out.
    if (LayerBusy(s->layer))
        queued_.push_back({s, fadeLength});
    else
        StartFade(*s, fadeLength, true);
    return true;
}

void Animation::StartFade(AnimationState& state, float fadeLength, bool rewind) {
    // Written as a negation so that zero, negative and NaN lengths all switch at once and never
    // reach the divisions below.
    const bool instant = !(fadeLength > 0.0f);
    for (const auto& other : states_) {
        if (other.get() == &state || !other->enabled || other->layer != state.layer) continue;
        if (instant) {
            StopState(*other);
        } else {
            // Every fade of one cross-fade finishes after fadeLength seconds, whatever weight it starts at.
            other->targetWeight = 0.0f;
            // A clip at weight 0.4 fading over 0.5 seconds loses 0.8 per second and reaches 0
            // together with the others.
            other->fadeSpeed = other->weight / fadeLength;
        }
    }
    // A clip that is already playing keeps its weight, so fading back to one that is halfway out
    // continues without a jump. Its time is kept too unless a rewind is asked for.
    if (!state.enabled) state.weight = 0.0f;
    if (!state.enabled || rewind) state.time = 0.0f;
    state.enabled = true;
    state.targetWeight = 1.0f;
    if (instant) {
        state.weight = 1.0f;
        state.fadeSpeed = 0.0f;
    } else {
        // Only the missing part is spread over the fade: from weight 0.25 over 0.3 seconds the
        // speed is 2.5 per second.
        state.fadeSpeed = (1.0f - state.weight) / fadeLength;
    }
}

void Animation::StopState(AnimationState& state) {
    state.enabled = false;
    state.time = 0.0f;
    state.weight = state.targetWeight = 0.0f;
    state.fadeSpeed = 0.0f;
}

void Animation::DropQueued(int layer) {
    std::erase_if(queued_, [layer](const QueuedFade& q) { return q.state->layer == layer; });
}

bool Animation::LayerBusy(int layer) const {
    // A clip fading out has target weight 0 and does not count. A looping or clamped clip keeps
    // the layer busy until it is stopped or faded out.
    for (const auto& s : states_)
        if (s->enabled && s->layer == layer && s->targetWeight > 0.0f) return true;
    return false;
}

void Animation::Stop() {
    for (const auto& s : states_) StopState(*s);
    queued_.clear();
}

void Animation::Stop(std::string_view name) {
    AnimationState* s = GetState(name);
    if (!s) return;
    StopState(*s);
    std::erase_if(queued_, [s](const QueuedFade& q) { return q.state == s; });
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* s = GetState(name);
    return s && s->enabled;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled; });
}

void Animation::Start() {
    // A clip that something else started before this point is not interrupted.
    if (!playAutomatically.empty() && !isPlaying()) Play(playAutomatically);
}

void Animation::Update() {
    Advance(Time::deltaTime());
}

void Animation::Advance(float dt) {
    // A frozen frame leaves everything as it is, including the queue: no end is reported and no
    // queued fade starts.
    if (!(dt > 0.0f)) return;
    bool anyEnded = false;
    for (size_t i = 0; i < states_.size(); ++i) {
        AnimationState& s = *states_[i];
        if (!s.enabled) continue;
        s.time += dt * s.speed;
        switch (s.wrap) {
            case WrapMode::Once:
                // The test below 0 ends a clip that plays backwards.
                if (s.time >= s.length || s.time < 0.0f) {
                    StopState(s);
                    endedThisFrame_[i] = 1;
                    anyEnded = true;
                    // The stop has already cleared weight and fade, so the fade step below is
                    // skipped.
                    continue;
                }
                break;
            case WrapMode::Loop:
                if (s.length > 0.0f) {
                    // The remainder keeps the overshoot: 1.25 seconds into a 0.5 second clip
                    // becomes 0.25. Backwards, -0.2 in a 1 second clip becomes 0.8. A length of 0
                    // has no remainder and is handled apart.
                    s.time = std::fmod(s.time, s.length);
                    if (s.time < 0.0f) s.time += s.length;
                } else {
                    s.time = 0.0f;
                }
                break;
            case WrapMode::ClampForever:
                s.time = Mathf::Clamp(s.time, 0.0f, s.length);
                break;
        }
        if (s.fadeSpeed > 0.0f) {
            const float step = s.fadeSpeed * dt;
            // The step is capped at the target, so the weight lands on it exactly and the equality
            // test below can detect the end of the fade.
            s.weight = s.weight < s.targetWeight ? std::min(s.targetWeight, s.weight + step)
                                                 : std::max(s.targetWeight, s.weight - step);
            if (s.weight == s.targetWeight) {
                s.fadeSpeed = 0.0f;
                // A clip that has faded out stops silently; only a Once clip running to its end is
                // marked for the event.
                if (s.targetWeight <= 0.0f) StopState(s);
            }
        }
    }
    // Ends are reported once every clip has advanced, so that a handler starting a clip does not see it
    // advanced in the same frame.
    if (anyEnded) {
        for (size_t i = 0; i < endedThisFrame_.size(); ++i) {
            if (!endedThisFrame_[i]) continue;
            // Cleared before the call, so the mark is gone whatever the handler does. Indexing
            // also tolerates a handler that adds clips and grows the lists.
            endedThisFrame_[i] = 0;
            OnClipEnded(states_[i]->name);
        }
    }
    for (size_t i = 0; i < queued_.size();) {
        // Copied because the erase below removes the entry before its fade starts.
        const QueuedFade q = queued_[i];
        if (LayerBusy(q.state->layer)) {
            ++i;
            continue;
        }
        queued_.erase(queued_.begin() + static_cast<std::ptrdiff_t>(i));
        // The started clip makes its layer busy, so with A and B queued on one layer B waits for A
        // to end, while entries of other idle layers can still start in this pass.
        StartFade(*q.state, q.fadeLength, true);
    }
}

void Animation::LoadFields(const SceneFields& fields) {
    fields.Read("playAutomatically", playAutomatically);
    if (!fields.Has("clips")) return;
    const auto& clips = fields.json().at("clips");
    if (!clips.is_array()) {
        Log::Error(fields.context() + ": field 'clips' should be a list of clips, got " + clips.dump());
        return;
    }
    for (size_t i = 0; i < clips.size(); ++i) {
        const SceneFields clip(clips[i], fields.context() + ".clips[" + std::to_string(i) + "]");
        std::string name;
        if (!clips[i].is_object() || !clip.Read("name", name) || name.empty()) {
            Log::Error(clip.context() + ": a clip needs a name, got " + clips[i].dump());
            continue;
        }
        float length = 0.0f;
        // The clip is added despite the error, and a negative length becomes 0 when it is.
        if (!clip.Read("length", length) || length < 0.0f)
            Log::Error(clip.context() + ": clip '" + name + "' needs a length of 0 seconds or more");
        int layer = 0;
        clip.Read("layer", layer);
        WrapMode wrap = WrapMode::Once;
        std::string wrapName;
        if (clip.Read("wrap", wrapName) && !ParseWrap(wrapName, wrap))
            Log::Error(clip.context() + ": unknown wrap '" + wrapName + "' (Once, Loop or ClampForever)");
        float speed = 1.0f;
        clip.Read("speed", speed);
        // Speed is set on the returned state because adding a clip takes no speed. A name listed
        // twice redefines the first clip, so the later entry wins.
        AddClip(std::move(name), length, layer, wrap).speed = speed;
    }
}

void RegisterAnimationComponents() {
    ComponentRegistry::Register<Animation>("Animation");
}

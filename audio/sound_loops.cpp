/*
 * Plays the longer effects and the music, each on an AudioSource that its component makes in Awake
 * from the fields read before. The effect kinds differ mainly in the field names and defaults
 * their constructors pass down, so the shared LoadFields methods serve them all. A jingle reaches
 * the music through SoundManager and runs the music's fader. Changes of music level go through
 * SetMusicVolume, whose stored value is where the next fade starts.
 */
#include "audio/sound_loops.h"

#include "audio/sound_manager.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/time.h"
#include "profile/settings.h"

namespace {
const AudioClip* ClipNamed(const std::string& name, const char* owner) {
    // An empty name means no sound is wanted, so it gives null without a warning.
    if (name.empty()) return nullptr;
    const AudioClip* clip = Audio::FindClip(name);
    // Headless sessions and tests may run without the sound folder; a window without it logs once in Audio.
    if (!clip && !Audio::Clips().empty()) Log::Warning(std::string(owner) + ": no clip named '" + name + "'");
    return clip;
}
// Eases in and out between two levels: from 0 to 0.3 at t = 0.25, the eased t is 0.15625 and the
// result about 0.047. Clamping t lets callers pass a factor that has run past 1.
float SmoothStep(float from, float to, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    t = t * t * (3.0f - 2.0f * t);
    return from + (to - from) * t;
}
}  // namespace

// ---- one clip on its own source ----

void ClipSound::LoadFields(const SceneFields& f) {
    f.Read(clipField_, clip);
    f.Read(volumeField_, volume);
}

void ClipSound::Awake() {
    source_ = std::make_unique<AudioSource>();
    source_->clip = ClipNamed(clip, clipField_);
    source_->loop = looping_;
    source_->spatialBlend = 0.5f;
    source_->SetVolume(volume);
}

void ClipSound::Stop() {
    // The source is null until Awake, so an earlier call does nothing.
    if (source_ && source_->isPlaying()) source_->Stop();
}

// ---- jetpack and magnet loops ----

void PitchedLoop::LoadFields(const SceneFields& f) {
    ClipSound::LoadFields(f);
    f.Read(minPitchField_, minPitch);
    f.Read(maxPitchField_, maxPitch);
}

void PitchedLoop::Play() {
    if (!source()) return;
    source()->SetPitch(CosmeticRandom::Range(minPitch, maxPitch));
    source()->Play();
}

// ---- jingles ----

void Jingle::LoadFields(const SceneFields& f) {
    ClipSound::LoadFields(f);
    f.Read(pauseField_, pauseTime);
    f.Read(fadeUpField_, fadeUpTime);
}

void Jingle::Play() {
    if (source()) source()->Play();
    SoundManager* manager = SoundManager::Instance();
    // The jingle sounds even without a manager or music; only the fade is skipped. The fader
    // changes the music but runs as a coroutine of this jingle.
    if (manager && manager->ingame) StartCoroutine(manager->ingame->MusicFader(fadeUpTime, pauseTime));
}

// ---- the music ----

void IngameLoop::LoadFields(const SceneFields& f) {
    f.Read("bgclip", bgclip);
    f.Read("menuMusicVolume", menuMusicVolume);
    f.Read("ingameMusicVolume", ingameMusicVolume);
    f.Read("fadeDownTime", fadeDownTime);
}

void IngameLoop::Awake() {
    backgroundMusic_ = std::make_unique<AudioSource>();
    backgroundMusic_->clip = ClipNamed(bgclip, "bgclip");
    backgroundMusic_->loop = true;
    backgroundMusic_->spatialBlend = 0.0f;
    SetMusicVolume(ingameMusicVolume);
    // The sound option mutes the listener and leaves the music's own volume alone, so fades and
    // stored levels work the same while muted.
    AudioListener::SetVolume(Settings::optionSound() ? 1.0f : 0.0f);
    backgroundMusic_->SetLowPass(false);
    backgroundMusic_->Play();
}

void IngameLoop::SetMusicVolume(float volume) {
    musicVolume_ = volume;
    if (backgroundMusic_) backgroundMusic_->SetVolume(volume);
}

void IngameLoop::Play() {
    // The first call finds the music already running from Awake and lets it go on; playing it
    // again would send it back to the start.
    if (!hasPlayedIntro)
        hasPlayedIntro = true;
    else if (backgroundMusic_)
        backgroundMusic_->Play();
    if (backgroundMusic_) backgroundMusic_->SetLowPass(false);
    SetMusicVolume(ingameMusicVolume);
}

void IngameLoop::Stop() {
    // Until the first Play the music keeps its clean sound and in-run level, whatever calls Stop.
    if (!hasPlayedIntro) return;
    if (backgroundMusic_) backgroundMusic_->SetLowPass(true);
    SetMusicVolume(menuMusicVolume);
}

Routine IngameLoop::MusicFader(float fadeupTime, float pauseTime) {
    // Starting from the current level avoids a jump when another fade has already turned the music
    // down.
    const float start = musicVolume_;
    float factor = 0.0f;
    while (factor < 1.0f) {
        // With fadeDownTime 0.5 and frames of 0.125 seconds, factor takes the values 0, 0.25, 0.5
        // and 0.75, and then the loop ends; the line after it sets full silence.
        SetMusicVolume(SmoothStep(start, 0.0f, factor));
        factor += fadeDownTime > 0.0f ? Time::deltaTime() / fadeDownTime : 1.0f;
        co_yield nullptr;
    }
    SetMusicVolume(0.0f);
    co_await WaitForSeconds{pauseTime};
    factor = 0.0f;
    for (;;) {
        factor += fadeupTime > 0.0f ? Time::deltaTime() / fadeupTime : 1.0f;
        // Here factor grows before it is used, so the last step may pass 1 and depends on the
        // clamp in SmoothStep.
        SetMusicVolume(SmoothStep(0.0f, ingameMusicVolume, factor));
        co_yield nullptr;
        if (factor >= 1.0f) {
            SetMusicVolume(ingameMusicVolume);
            co_return;
        }
    }
}

#pragma once
// The longer sounds, each a component on a child of the sound manager, switched on and off with one call:
// the jetpack and magnet loops, the jingles (revive, unlock, start, chest) that duck the music, and the
// music itself.
#include <memory>
#include <string>

#include "platform/audio.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"

class SoundLoop {
  public:
    virtual ~SoundLoop() = default;
    virtual void Play() = 0;
    virtual void Stop() = 0;
};

// One clip on a source of its own, played and stopped with the loop calls; each kind names its scene fields.
class ClipSound : public Component, public SceneLoadable, public SoundLoop {
  public:
    void LoadFields(const SceneFields& fields) override;
    void Awake() override;
    void Stop() override;
    [[nodiscard]] AudioSource* source() { return source_.get(); }

    std::string clip;
    float volume = 1.0f;

  protected:
    ClipSound(const char* clipField, const char* volumeField, std::string clip, float volume, bool looping)
        : clip(std::move(clip)),
          volume(volume),
          clipField_(clipField),
          volumeField_(volumeField),
          looping_(looping) {}

  private:
    const char* clipField_;
    const char* volumeField_;
    bool looping_;
    std::unique_ptr<AudioSource> source_;
};

// A looping effect played at a random pitch each time it starts (the jetpack's roar, the magnet's hum).
class PitchedLoop : public ClipSound {
  public:
    void LoadFields(const SceneFields& fields) override;
    void Play() override;

    float minPitch = 0.8f;
    float maxPitch = 1.1f;

  protected:
    PitchedLoop(const char* clipField, const char* volumeField, const char* minPitchField,
                const char* maxPitchField, std::string clip)
        : ClipSound(clipField, volumeField, std::move(clip), 0.4f, true),
          minPitchField_(minPitchField),
          maxPitchField_(maxPitchField) {}

  private:
    const char* minPitchField_;
    const char* maxPitchField_;
};

class FlybackLoop : public PitchedLoop {
  public:
    FlybackLoop()
        : PitchedLoop("flypackLoop", "flypackVolume", "flypackMinPitch", "flypackMaxPitch", "flypack_loop") {}
};

class MagnetLoop : public PitchedLoop {
  public:
    MagnetLoop()
        : PitchedLoop("magnetLoop", "magnetVolume", "magnetMinPitch", "magnetMaxPitch", "magnet_loop") {}
};

// A jingle: played once, with the music faded out under it, held silent for the pause time and faded back.
class Jingle : public ClipSound {
  public:
    void LoadFields(const SceneFields& fields) override;
    void Play() override;

    float pauseTime = 3.0f;
    float fadeUpTime = 4.0f;

  protected:
    Jingle(const char* clipField, const char* volumeField, const char* pauseField, const char* fadeUpField,
           std::string clip, float pause, float fadeUp)
        : ClipSound(clipField, volumeField, std::move(clip), 1.0f, false),
          pauseTime(pause),
          fadeUpTime(fadeUp),
          pauseField_(pauseField),
          fadeUpField_(fadeUpField) {}

  private:
    const char* pauseField_;
    const char* fadeUpField_;
};

class ReviveLoop : public Jingle {
  public:
    ReviveLoop()
        : Jingle("reviveSound", "reviveVolume", "revivePauseTime", "reviveFadeUpTime", "revive", 1.0f, 2.0f) {
    }
};
class UnlockSound : public Jingle {
  public:
    UnlockSound()
        : Jingle("unlockSound", "unlockSoundVolume", "pauseTime", "fadeUpTime", "unlock", 3.0f, 4.0f) {}
};
class StartSound : public Jingle {
  public:
    StartSound()
        : Jingle("startSound", "startVolume", "startPuseTime", "startFadeUpTime", "start", 1.0f, 2.0f) {}
};
class ChestOpenSound : public Jingle {
  public:
    ChestOpenSound()
        : Jingle("chestOpenSound", "chestVolume", "pauseTime", "fadeUpTime", "chest_open", 3.0f, 4.0f) {}
};
class ChestShowSound : public Jingle {
  public:
    ChestShowSound()
        : Jingle("chestRewardShowSound", "chestRewardVolume", "pauseTime", "fadeUpTime", "chest_show", 3.0f,
                 4.0f) {}
};

// The background music. It starts when it wakes and never stops: the menu muffles it through a low-pass
// and turns it down, a run plays it clean (and, from the second run on, from its first bar).
class IngameLoop : public Component, public SceneLoadable, public SoundLoop {
  public:
    void LoadFields(const SceneFields& fields) override;
    void Awake() override;
    void Play() override;
    void Stop() override;
    // Fades the music out over fadeDownTime, holds it silent for pauseTime, and fades it back up to the
    // in-run volume over fadeupTime. Faders started close together run side by side.
    Routine MusicFader(float fadeupTime, float pauseTime);

    [[nodiscard]] float musicVolume() const { return musicVolume_; }
    void SetMusicVolume(float volume);
    [[nodiscard]] AudioSource* backgroundMusic() { return backgroundMusic_.get(); }

    std::string bgclip = "music_main";
    float menuMusicVolume = 0.3f;
    float ingameMusicVolume = 0.3f;
    float fadeDownTime = 0.5f;
    bool hasPlayedIntro = false;

  private:
    std::unique_ptr<AudioSource> backgroundMusic_;
    float musicVolume_ = 0.3f;
};

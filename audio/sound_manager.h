#pragma once
// audio/ is the audio layer, below the run: it may include platform/ and the profile (for the sound
// option); the run, the presentation and the screens play its sounds.
//
// Every sound of the game goes through the one sound manager. Short effects play on a small pool of
// reusable sources, each at a random volume and pitch inside its record's range; the longer sounds (the
// jetpack and magnet loops, the jingles, the music) are the loop components among the manager's children,
// selected by a loop type and switched on and off with one call.
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_clip_info.h"
#include "audio/sound_loops.h"
#include "platform/audio.h"
#include "platform/math.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"
#include "platform/session_state.h"

class SoundManager;

// One pooled source. Busy (not available) from the moment it starts until its clip's length and a little
// more have passed in game time, whatever the device does, so that the pool behaves the same with and
// without sound.
class SoundInfo {
  public:
    explicit SoundInfo(SoundManager* manager)
        : _manager(manager), audioSource(std::make_unique<AudioSource>()) {
        _name.reserve(48);  // the names of the clips it takes later are copied into this room
    }
    [[nodiscard]] const std::string& name() const { return _name; }

    SoundManager* _manager;
    std::string _name = "empty";
    std::unique_ptr<AudioSource> audioSource;
    bool available = true;
    bool destroyAfterPlay = false;
    Vector3 position;
    AudioRolloffMode rolloff = AudioRolloffMode::Linear;
    Scheduler::Id playRoutine = 0;  // the routine that frees it
};

class SoundManager : public Component, public SceneLoadable {
  public:
    enum class LoopType { flypack, magnet, revive, unlock, start, chestopen, chestshow, ingame, none };

    static SoundManager* Instance() { return SceneSingleton<SoundManager>::Get(); }

    void LoadFields(const SceneFields& fields) override;
    void Awake() override;

    // Plays the record on a pooled source; none when the record has no clip (or no manager exists).
    static SoundInfo* PlayAudioClip(const AudioClipInfo& info);
    // A clip by name at the default ranges (screens and jingles that name their sound).
    static SoundInfo* PlayAudioClip(const std::string& clipName);
    SoundInfo* PlayAudioClip(const AudioClip& clip, AudioRolloffMode rolloff, float minVolume,
                             float maxVolume, float minPitch, float maxPitch, Vector3 position);

    // Selects the current loop (none keeps the selection).
    static void SetLoopState(LoopType type);
    // Stops the current loop, or plays it.
    static void BackgroundSoundChange(bool stop);
    // Silences the run's own loops (jetpack, magnet): however a run ended, none of them sounds in the menu.
    static void StopRunLoops();

    [[nodiscard]] SoundLoop* currentSound() const { return currentSound_; }
    [[nodiscard]] SoundLoop* Loop(LoopType type) const;
    [[nodiscard]] const std::vector<SoundInfo*>& soundList() const { return _soundList; }

    int initialCapacity = 5;
    // The pool grows, one source at a time, while every source is busy, up to this many; past it a new
    // effect takes over the first source. The sources to grow into are made when the manager wakes.
    int maxCapacity = 50;

    FlybackLoop* flyback = nullptr;
    MagnetLoop* magnet = nullptr;
    ReviveLoop* revive = nullptr;
    ChestOpenSound* chestOpen = nullptr;
    UnlockSound* unlock = nullptr;
    StartSound* start = nullptr;
    ChestShowSound* chestShow = nullptr;
    IngameLoop* ingame = nullptr;

  private:
    Routine PlayRoutine(SoundInfo& info, float length, float minVolume, float maxVolume, float minPitch,
                        float maxPitch);

    std::vector<std::unique_ptr<SoundInfo>> storage_;
    std::vector<SoundInfo*> _soundList;
    SoundLoop* currentSound_ = nullptr;
};

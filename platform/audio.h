#pragma once
// The engine's audio. Clips are loaded once, at start-up, from the sound folder's manifest
// ("Sounds/manifest.json" under data/: every clip's name, file and length); sources play them, one-shot or
// looping, with a volume, a pitch, a start offset and an optional low-pass filter; the listener holds the
// global volume and pauses everything. The game's rules read clip lengths (a pooled source is busy for its
// clip's length), so the lengths come from the manifest and every backend, silent or not, agrees on them.
//
// A backend does the mixing: SDL_mixer in a window (platform/sdl), the recording backend below in headless
// sessions and tests, and whenever the audio device cannot be opened. Nothing the simulation decides may
// depend on what a backend reports (whether a source is still playing, where it is): those answers are
// for the sound only.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/session_state.h"

struct AudioClip {
    std::string name;
    float length = 0.0f;  // seconds
    bool loopable = false;
    int handle =
        -1;  // the backend's clip; -1 when the backend could not load it (the clip then plays nothing)
};

struct VoiceParams {
    float volume = 1.0f;
    float pitch = 1.0f;  // playback-rate factor: 2 is an octave up and half as long
    bool loop = false;
    bool lowPass = false;
};

// What a backend must do. Voices are created before play starts (a pool grows at start-up, never in steady
// frames); playing, stopping and volume changes must not allocate or block on the main thread.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // Loads the file at `path` (WAV or OGG); returns the clip's handle or -1 (and logs why). `length` is the
    // manifest's (a decoding backend may warn when the file disagrees).
    virtual int LoadClip(const std::string& path, const std::string& name, float length) = 0;
    virtual int CreateVoice() = 0;
    virtual void DestroyVoice(int voice) = 0;
    // Starts `clip` on `voice` from `startSeconds` into the clip (looping voices wrap), cutting off what the
    // voice played before.
    virtual void Play(int voice, int clip, const VoiceParams& params, float startSeconds) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void SetPitch(int voice, float pitch) = 0;
    virtual void SetLowPass(int voice, bool on) = 0;
    [[nodiscard]] virtual bool IsPlaying(int voice) const = 0;
    // Seconds into the clip the voice is at (0 when stopped).
    [[nodiscard]] virtual float Position(int voice) const = 0;
    virtual void SetListenerVolume(float volume) = 0;
    virtual void SetPaused(bool paused) = 0;
    // Once per frame with the frame's real duration (a recording backend advances its voices by it).
    virtual void Update(float unscaledSeconds) {}
    // A name for the log ("SDL_mixer 2.6.2 at 44100 Hz", "silent").
    [[nodiscard]] virtual std::string Describe() const = 0;
};

// What the recording backend saw, for tests and the sound log of a headless session.
struct AudioEvent {
    enum class Kind { Play, Stop, Volume, Pitch, LowPass, Listener, Pause, Resume };
    Kind kind = Kind::Play;
    uint64_t frame = 0;  // the engine frame it happened in
    int voice = -1;
    int clip = -1;
    float value = 0.0f;  // the volume, pitch, listener volume or 1/0 for the low-pass
    VoiceParams params;  // of a Play
    float start = 0.0f;  // of a Play
};

// A silent backend that keeps time as if it played, so that the sound code behaves the same with and
// without a device, and records what it was asked to do in a ring of fixed size (nothing allocates once
// it exists).
class RecordingAudioBackend : public AudioBackend {
  public:
    static constexpr std::size_t kCapacity = 8192;
    RecordingAudioBackend();

    int LoadClip(const std::string& path, const std::string& name, float length) override;
    int CreateVoice() override;
    void DestroyVoice(int voice) override;
    void Play(int voice, int clip, const VoiceParams& params, float startSeconds) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    void SetPitch(int voice, float pitch) override;
    void SetLowPass(int voice, bool on) override;
    [[nodiscard]] bool IsPlaying(int voice) const override;
    [[nodiscard]] float Position(int voice) const override;
    void SetListenerVolume(float volume) override;
    void SetPaused(bool paused) override;
    void Update(float unscaledSeconds) override;
    [[nodiscard]] std::string Describe() const override { return "silent"; }

    // The recorded events, oldest first (the last kCapacity of them).
    [[nodiscard]] std::vector<AudioEvent> Events() const;
    [[nodiscard]] uint64_t TotalEvents() const { return total_; }
    void ClearEvents();
    [[nodiscard]] const std::string& ClipName(int clip) const;
    [[nodiscard]] float listenerVolume() const { return listenerVolume_; }
    [[nodiscard]] bool paused() const { return paused_; }
    [[nodiscard]] float VoiceVolume(int voice) const;

  private:
    struct Voice {
        bool alive = false;
        bool playing = false;
        int clip = -1;
        VoiceParams params;
        float position = 0.0f;
        float recordedVolume = 0.0f;
    };
    struct Clip {
        std::string name;
        float length = 0.0f;
    };
    void Record(const AudioEvent& e);
    [[nodiscard]] bool Valid(int voice) const;

    std::vector<Clip> clips_;
    std::vector<Voice> voices_;
    std::vector<AudioEvent> ring_;
    uint64_t total_ = 0;
    float listenerVolume_ = 1.0f;
    bool paused_ = false;
};

class Audio {
  public:
    // Installs the backend (the application's choice); none installed means a recording backend.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    [[nodiscard]] static AudioBackend& Backend();
    // The installed backend when it records, else null.
    [[nodiscard]] static RecordingAudioBackend* Recorder();
    // Reads the manifest and loads every clip through the backend. A missing or broken manifest, or a clip
    // that does not load, is logged; what did load plays. Returns the number of clips loaded.
    static int LoadClips(std::string_view manifestPath = "Sounds/manifest");
    // Loads one clip through the backend and adds it (what the manifest loader does for each entry; tests
    // give clips of their own). Null when the backend cannot load it or the name is taken.
    static const AudioClip* AddClip(const std::string& name, const std::string& path, float length,
                                    bool loopable);
    // Forgets every clip (their sources must be gone or told their clip is null).
    static void ClearClips();
    // Changes whenever the set of clips changes (and never repeats in a process), so a record that looked its
    // clip up once knows when to look again.
    [[nodiscard]] static uint64_t ClipsGeneration();
    // The clip of that name, or null (no clip: its record plays nothing).
    [[nodiscard]] static const AudioClip* FindClip(std::string_view name);
    [[nodiscard]] static const std::deque<AudioClip>& Clips();
    // Advances the backend by a frame (the application's loop calls it).
    static void Update(float unscaledSeconds);
};

// The listener: the global volume (the sound option) and the pause of all sound.
class AudioListener {
  public:
    [[nodiscard]] static float volume() { return volume_; }
    static void SetVolume(float volume);
    [[nodiscard]] static bool paused() { return paused_; }
    static void SetPaused(bool paused);

  private:
    static inline SessionStatic<float> volume_ = 1.0f;
    static inline SessionStatic<bool> paused_ = false;
};

// One playing voice. Owns its backend voice (created with the source, destroyed with it); the fields are
// applied when it plays, and the setters apply at once to a playing source.
class AudioSource {
  public:
    AudioSource();
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    const AudioClip* clip = nullptr;
    bool loop = false;
    float spatialBlend = 0.0f;  // kept for the scene data; the mix is plain stereo

    void Play();
    // Plays from `seconds` into the clip.
    void PlayFrom(float seconds);
    void Stop();
    [[nodiscard]] bool isPlaying() const;
    // Where the backend is in the clip (for the sound only: never for a rule of the game).
    [[nodiscard]] float time() const;
    [[nodiscard]] float volume() const { return volume_; }
    void SetVolume(float volume);
    [[nodiscard]] float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    [[nodiscard]] bool lowPass() const { return lowPass_; }
    void SetLowPass(bool on);
    [[nodiscard]] int voice() const { return voice_; }

  private:
    int voice_ = -1;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool lowPass_ = false;
};

#pragma once
// The audio device through SDL_mixer: every voice owns a mixer channel that plays an endless silent carrier,
// and the channel's effect writes the voice's clip into the mix from the voice's own position at the
// voice's own rate (the pitch), through a low-pass filter that fades in and out, at a volume that ramps.
// SDL_mixer mixes the channels, applies the master volume (the listener) and pauses them.
//
// Clips are decoded whole when they load, into the device's format (Ogg Vorbis here, everything else by
// SDL_mixer), so that playing one never decodes.
//
// Threads: SDL's audio thread runs the effects. SDL_mixer offers no lock of its own, so the main thread
// hands a voice a Play or a Stop as a command the effect takes at its next buffer (through a tiny spin
// lock the effect only ever tries), and volume, pitch and low-pass are atomic values. What the effect
// last did comes back in one atomic word, tagged with the command it follows, so that IsPlaying and
// Position answer for the latest command even before the effect has taken it. Nothing allocates, and the
// main thread never waits on the audio thread's mixing, after CreateVoice.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"

struct Mix_Chunk;

class SdlAudioBackend : public AudioBackend {
    struct Opened {
        explicit Opened() = default;
    };

  public:
    static constexpr int kRate = 44100;
    static constexpr int kBufferFrames = 1024;  // 23 ms a buffer: low latency, few wake-ups
    static constexpr int kInitialChannels = 64;

    // Only OpenSdlAudio makes one: the device is open when this runs, and the destructor closes it.
    explicit SdlAudioBackend(Opened);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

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
    // Parks the channels of voices that fell silent, so that idle voices cost the mixer nothing.
    void Update(float unscaledSeconds) override;
    [[nodiscard]] std::string Describe() const override;

    // The decoded length of a loaded clip in seconds (0 for no clip): what the player hears, which the
    // manifest's length should match.
    [[nodiscard]] float ClipSeconds(int clip) const;
    // Frames handed to the device since it opened (for diagnostics, and for tests to wait on the device).
    [[nodiscard]] uint64_t MixedFrames() const { return mixedFrames_.load(std::memory_order_acquire); }
    // Seconds SDL's audio thread spent in the voices' effects since the device opened.
    [[nodiscard]] double EffectSeconds() const;

  private:
    friend std::unique_ptr<AudioBackend> OpenSdlAudio();
    struct Clip;
    struct Voice;
    static void VoiceEffect(int channel, void* stream, int bytes, void* voice);
    static void PostMix(void* backend, uint8_t* stream, int bytes);
    [[nodiscard]] Voice* Find(int voice) const;
    // Lets the voice's channel mix (unless everything is paused).
    void Run(Voice& v);

    std::vector<std::unique_ptr<Clip>> clips_;
    std::vector<std::unique_ptr<Voice>> voices_;
    std::vector<uint8_t> carrierSamples_;  // the silence the carrier chunk points into
    Mix_Chunk* carrier_ = nullptr;
    int channels_ = 0;
    bool paused_ = false;
    std::atomic<uint64_t> mixedFrames_{0};
    std::atomic<int64_t> effectNanoseconds_{0};
};

// Opens the default audio device (kRate Hz stereo, 16-bit, kBufferFrames a buffer) with mixing channels
// for kInitialChannels voices, more as voices are created. Returns null, after one warning, when there is
// no device or its driver fails, or another backend has the device: the game then plays without sound.
std::unique_ptr<AudioBackend> OpenSdlAudio();

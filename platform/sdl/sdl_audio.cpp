#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <thread>

#include "platform/data_files.h"
#include "platform/log.h"

namespace {

constexpr int kFrameBytes = 2 * static_cast<int>(sizeof(int16_t));  // stereo, 16-bit
constexpr int kCarrierFrames = 8192;                                // longer than a buffer: few splits
// A volume change or a stop reaches its target within 256 frames (6 ms): quick, and no zipper or click.
constexpr float kGainStep = 1.0f / 256.0f;
// The low-pass fades in and out over 512 frames (12 ms), so that switching it never clicks.
constexpr float kFilterStep = 1.0f / 512.0f;
constexpr float kLowPassHz = 800.0f;
// What a voice reports in place of its position when it does not play.
constexpr float kReleasing = -1.0f;
constexpr float kIdle = -2.0f;

// A second-order Butterworth low-pass (transposed direct form II); the state is two values per channel.
struct LowPass {
    float b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float Run(float x, float* z) const {
        const float y = b0 * x + z[0];
        z[0] = b1 * x - a1 * y + z[1];
        z[1] = b2 * x - a2 * y;
        return y;
    }
};

LowPass MakeLowPass(double cutoffHz, double rate) {
    const double w0 = 2.0 * std::numbers::pi * cutoffHz / rate;
    const double alpha = std::sin(w0) / (2.0 * std::sqrt(0.5));
    const double c = std::cos(w0);
    const double a0 = 1.0 + alpha;
    LowPass f;
    f.b0 = static_cast<float>((1.0 - c) / 2.0 / a0);
    f.b1 = static_cast<float>((1.0 - c) / a0);
    f.b2 = f.b0;
    f.a1 = static_cast<float>(-2.0 * c / a0);
    f.a2 = static_cast<float>((1.0 - alpha) / a0);
    return f;
}

const LowPass kLowPass = MakeLowPass(kLowPassHz, SdlAudioBackend::kRate);

float Approach(float value, float target, float step) {
    return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

int16_t ToSample(float x) {
    const float clamped = std::clamp(x, -32768.0f, 32767.0f);
    return static_cast<int16_t>(clamped + (clamped < 0.0f ? -0.5f : 0.5f));  // rounded without a libm call
}

float SafeVolume(float volume) {
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

float SafePitch(float pitch) {
    return std::isfinite(pitch) && pitch > 0.0f ? std::clamp(pitch, 1.0f / 64.0f, 16.0f) : 1.0f;
}

uint64_t Pack(uint32_t generation, float seconds) {
    return (static_cast<uint64_t>(generation) << 32) | std::bit_cast<uint32_t>(seconds);
}
uint32_t GenerationOf(uint64_t report) {
    return static_cast<uint32_t>(report >> 32);
}
float SecondsOf(uint64_t report) {
    return std::bit_cast<float>(static_cast<uint32_t>(report));
}

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", s);
    return text;
}

}  // namespace

struct SdlAudioBackend::Clip {
    std::string name;
    std::vector<int16_t> samples;  // interleaved stereo at kRate
    std::size_t frames = 0;
};

struct SdlAudioBackend::Voice {
    enum class State : uint8_t { Idle, Playing, Releasing };
    // A Play or a Stop, handed to the effect; `generation` counts the voice's commands.
    struct Command {
        uint32_t generation = 0;
        bool play = false;
        const Clip* clip = nullptr;
        bool loop = false;
        double startFrame = 0.0;
        bool fadeIn = false;  // started inside the clip: ramp up instead of jumping into the waveform
    };

    // Main thread only.
    SdlAudioBackend* owner = nullptr;
    int channel = -1;
    bool alive = false;
    bool running = false;  // its channel mixes whenever nothing is paused
    Command issued;        // the latest command: the answer to queries until the effect has taken it

    // Shared.
    std::atomic<bool> handoffBusy{false};
    Command handoff;
    std::atomic<float> volume{1.0f};
    std::atomic<float> pitch{1.0f};
    std::atomic<bool> lowPass{false};
    std::atomic<uint64_t> report{Pack(0, kIdle)};  // the generation the effect follows, and its position

    // The audio thread only (the effect is not registered while the main thread resets these).
    uint32_t generation = 0;
    State state = State::Idle;
    const Clip* clip = nullptr;
    bool loop = false;
    double position = 0.0;  // frames into the clip
    float gain = 0.0f;
    float filterMix = 0.0f;  // 0 dry, 1 through the low-pass
    float filterState[2][2] = {};

    void Reset(SdlAudioBackend* backend, int index) {
        owner = backend;
        channel = index;
        alive = running = false;
        issued = Command{};
        handoff = Command{};
        volume = 1.0f;
        pitch = 1.0f;
        lowPass = false;
        report = Pack(0, kIdle);
        generation = 0;
        state = State::Idle;
        clip = nullptr;
    }

    void Issue(Command command) {
        command.generation = issued.generation + 1;
        issued = command;
        // The effect holds this only while it copies the command out (unless it is preempted then).
        while (handoffBusy.exchange(true, std::memory_order_acquire)) std::this_thread::yield();
        handoff = command;
        handoffBusy.store(false, std::memory_order_release);
    }

    void Take() {
        if (handoffBusy.exchange(true, std::memory_order_acquire)) return;  // being written: next buffer
        const Command command = handoff;
        handoffBusy.store(false, std::memory_order_release);
        if (command.generation == generation) return;
        generation = command.generation;
        if (!command.play) {
            if (state == State::Playing) state = State::Releasing;
            return;
        }
        clip = command.clip;
        loop = command.loop;
        position = command.startFrame;
        gain = command.fadeIn ? 0.0f : volume.load(std::memory_order_relaxed);
        filterMix = lowPass.load(std::memory_order_relaxed) ? 1.0f : 0.0f;
        std::fill(&filterState[0][0], &filterState[0][0] + 4, 0.0f);
        state = State::Playing;
    }

    // Writes the voice over the carrier's silence in `out`.
    void Mix(int16_t* out, int frames) {
        const int16_t* data = clip->samples.data();
        const std::size_t n = clip->frames;
        const double step = pitch.load(std::memory_order_relaxed);
        const float target = state == State::Releasing ? 0.0f : volume.load(std::memory_order_relaxed);
        const float filterTarget = lowPass.load(std::memory_order_relaxed) ? 1.0f : 0.0f;
        for (int i = 0; i < frames; ++i) {
            const auto i0 = static_cast<std::size_t>(position);
            const auto t = static_cast<float>(position - static_cast<double>(i0));
            const std::size_t i1 = i0 + 1 < n ? i0 + 1 : (loop ? 0 : n);  // n: past a one-shot's end
            float left = data[2 * i0], right = data[2 * i0 + 1];
            const float nextLeft = i1 < n ? data[2 * i1] : 0.0f;
            const float nextRight = i1 < n ? data[2 * i1 + 1] : 0.0f;
            left += t * (nextLeft - left);
            right += t * (nextRight - right);
            // The filter always runs, so that its fade in starts from a settled state.
            const float filteredLeft = kLowPass.Run(left, filterState[0]);
            const float filteredRight = kLowPass.Run(right, filterState[1]);
            filterMix = Approach(filterMix, filterTarget, kFilterStep);
            left += filterMix * (filteredLeft - left);
            right += filterMix * (filteredRight - right);
            gain = Approach(gain, target, kGainStep);
            out[2 * i] = ToSample(left * gain);
            out[2 * i + 1] = ToSample(right * gain);
            if (state == State::Releasing && gain <= 0.0f) {
                state = State::Idle;
                break;
            }
            position += step;
            if (position >= static_cast<double>(n)) {
                if (!loop) {
                    state = State::Idle;
                    break;
                }
                position = std::fmod(position, static_cast<double>(n));
            }
        }
        // Tiny values left in the filter after silence would turn denormal and slow the thread down.
        for (auto& channelState : filterState)
            for (float& z : channelState)
                if (std::abs(z) < 1e-12f) z = 0.0f;
    }

    void Render(int16_t* out, int frames) {
        Take();
        if (state != State::Idle && clip) Mix(out, frames);
        const float seconds = state == State::Playing     ? static_cast<float>(position / kRate)
                              : state == State::Releasing ? kReleasing
                                                          : kIdle;
        report.store(Pack(generation, seconds), std::memory_order_release);
    }
};

// ---- opening and closing ---------------------------------------------------------------------------------

std::unique_ptr<AudioBackend> OpenSdlAudio() {
    const auto unavailable = [](const std::string& why) -> std::unique_ptr<AudioBackend> {
        Log::Warning("Audio device unavailable (" + why + "): playing without sound");
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return unavailable(SDL_GetError());
    if (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return unavailable("another sound backend has it open");
    }
    // Vorbis is decoded here and WAV needs no library; SDL_mixer's decoders serve any other format a clip
    // comes in (one that fails to load says so with its error).
    Mix_Init(MIX_INIT_OGG | MIX_INIT_OPUS | MIX_INIT_FLAC | MIX_INIT_MP3);
    if (Mix_OpenAudioDevice(SdlAudioBackend::kRate, AUDIO_S16SYS, 2, SdlAudioBackend::kBufferFrames, nullptr,
                            0) != 0) {
        const std::string why = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return unavailable(why);
    }
    auto backend = std::make_unique<SdlAudioBackend>(SdlAudioBackend::Opened{});
    if (!backend->carrier_ || backend->channels_ < SdlAudioBackend::kInitialChannels) {
        const std::string why = Mix_GetError();
        backend.reset();
        return unavailable("no mixing channels: " + why);
    }
    return backend;
}

SdlAudioBackend::SdlAudioBackend(Opened) {
    channels_ = Mix_AllocateChannels(kInitialChannels);
    voices_.reserve(kInitialChannels);
    carrierSamples_.assign(static_cast<std::size_t>(kCarrierFrames) * kFrameBytes, 0);
    carrier_ = Mix_QuickLoad_RAW(carrierSamples_.data(), static_cast<Uint32>(carrierSamples_.size()));
    Mix_SetPostMix(&SdlAudioBackend::PostMix, this);
}

SdlAudioBackend::~SdlAudioBackend() {
    // Halting every channel unregisters the effects, so no voice is touched once the device closes.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    if (carrier_) Mix_FreeChunk(carrier_);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudioBackend::Describe() const {
    const SDL_version* version = Mix_Linked_Version();
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    const char* driver = SDL_GetCurrentAudioDriver();
    return "SDL_mixer " + std::to_string(version->major) + "." + std::to_string(version->minor) + "." +
           std::to_string(version->patch) + " at " + std::to_string(rate) + " Hz (" +
           (driver ? driver : "no driver") + ", " + std::to_string(kBufferFrames) + "-frame buffer)";
}

// ---- clips -----------------------------------------------------------------------------------------------

namespace {

// The longest clip worth decoding (the manifest allows no longer): a hostile file cannot fill the memory.
constexpr double kLongestClipSeconds = 600.0;

// Interleaved 16-bit samples at `rate` with `channels` converted to the device's format; empty (and
// `error` set) when SDL cannot convert them.
std::vector<int16_t> ToDeviceFormat(std::vector<int16_t> samples, int channels, int rate,
                                    std::string& error) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(channels), rate, AUDIO_S16SYS, 2,
                          SdlAudioBackend::kRate) < 0) {
        error = SDL_GetError();
        return {};
    }
    if (!cvt.needed) return samples;
    cvt.len = static_cast<int>(samples.size() * sizeof(int16_t));
    std::vector<int16_t> buffer((static_cast<std::size_t>(cvt.len) * cvt.len_mult + 1) / sizeof(int16_t));
    std::copy(samples.begin(), samples.end(), buffer.begin());
    cvt.buf = reinterpret_cast<Uint8*>(buffer.data());
    if (SDL_ConvertAudio(&cvt) < 0) {
        error = SDL_GetError();
        return {};
    }
    buffer.resize(static_cast<std::size_t>(cvt.len_cvt) / sizeof(int16_t));
    return buffer;
}

enum class Decoded { NotVorbis, Ok, Failed };

// Decodes an Ogg Vorbis file whole. SDL_mixer's own OGG loading drops up to a few tens of milliseconds
// at the end of a clip whose rate it converts, which shortens the clip and breaks the seam of a loop, so
// Vorbis is decoded here and converted in one piece.
// The clip's bytes as vorbisfile reads a file: the data source gives whole files, not paths.
struct MemoryStream {
    const std::string* bytes = nullptr;
    size_t position = 0;
};

size_t StreamRead(void* to, size_t size, size_t count, void* stream) {
    auto& m = *static_cast<MemoryStream*>(stream);
    const size_t wanted = size * count;
    const size_t n = std::min(wanted, m.bytes->size() - m.position);
    std::copy_n(m.bytes->data() + m.position, n, static_cast<char*>(to));
    m.position += n;
    return size == 0 ? 0 : n / size;
}

int StreamSeek(void* stream, ogg_int64_t offset, int whence) {
    auto& m = *static_cast<MemoryStream*>(stream);
    const auto size = static_cast<ogg_int64_t>(m.bytes->size());
    const ogg_int64_t from = whence == SEEK_SET   ? 0
                             : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m.position)
                                                  : size;
    const ogg_int64_t to = from + offset;
    if (to < 0 || to > size) return -1;
    m.position = static_cast<size_t>(to);
    return 0;
}

long StreamTell(void* stream) {
    return static_cast<long>(static_cast<MemoryStream*>(stream)->position);
}

Decoded DecodeVorbis(const std::string& bytes, std::vector<int16_t>& out, std::string& error) {
    OggVorbis_File file;
    MemoryStream stream{&bytes, 0};
    const ov_callbacks callbacks{&StreamRead, &StreamSeek, nullptr, &StreamTell};
    const int opened = ov_open_callbacks(&stream, &file, nullptr, 0, callbacks);
    if (opened == OV_EBADHEADER || opened == OV_EVERSION) {
        error = "a broken Vorbis header";
        return Decoded::Failed;
    }
    if (opened != 0) return Decoded::NotVorbis;
    const vorbis_info* info = ov_info(&file, -1);
    const int channels = info ? info->channels : 0;
    const int rate = info ? static_cast<int>(info->rate) : 0;
    std::vector<int16_t> samples;
    Decoded result = Decoded::Ok;
    if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000) {
        error = "an unusable channel count or rate";
        result = Decoded::Failed;
    }
    const double limit = kLongestClipSeconds * rate * channels;
    char buffer[16384];
    while (result == Decoded::Ok) {
        int section = 0;
        const long bytes =
            ov_read(&file, buffer, sizeof buffer, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
        if (bytes == 0) break;
        if (bytes == OV_HOLE) continue;  // a gap in the data: what follows still plays
        const vorbis_info* now = ov_info(&file, section);
        if (bytes < 0 || !now || now->channels != channels || now->rate != info->rate) {
            error = bytes < 0 ? "damaged audio data" : "a change of format inside the file";
            result = Decoded::Failed;
        } else if (static_cast<double>(samples.size()) > limit) {
            error = "longer than " + Seconds(kLongestClipSeconds);
            result = Decoded::Failed;
        } else {
            const auto* s = reinterpret_cast<const int16_t*>(buffer);
            samples.insert(samples.end(), s, s + bytes / 2);
        }
    }
    ov_clear(&file);
    if (result != Decoded::Ok) return result;
    out = ToDeviceFormat(std::move(samples), channels, rate, error);
    return error.empty() ? Decoded::Ok : Decoded::Failed;
}

// Anything else SDL_mixer decodes (WAV, and other formats), into the device's format.
bool DecodeWithMixer(const std::string& bytes, std::vector<int16_t>& out, std::string& error) {
    SDL_RWops* file = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!file) {
        error = SDL_GetError();
        return false;
    }
    Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 1);
    if (!chunk) {
        error = Mix_GetError();
        return false;
    }
    // The device was opened without allowing changes, so the chunk is in its format: 16-bit stereo.
    const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
    out.assign(samples, samples + chunk->alen / kFrameBytes * 2);
    Mix_FreeChunk(chunk);
    return true;
}

}  // namespace

int SdlAudioBackend::LoadClip(const std::string& path, const std::string& name, float length) {
    const std::string what = "Sound clip '" + name + "' (" + path + ")";
    std::vector<int16_t> samples;
    std::string error;
    const std::optional<std::string> bytes = DataFiles::Read(path);
    if (!bytes) return LogFail(what + " cannot be read: it plays nothing", -1);
    const Decoded vorbis = DecodeVorbis(*bytes, samples, error);
    if (vorbis == Decoded::Failed ||
        (vorbis == Decoded::NotVorbis && !DecodeWithMixer(*bytes, samples, error)))
        return LogFail(what + " does not decode (" + error + "): it plays nothing", -1);
    const std::size_t frames = samples.size() / 2;
    if (frames == 0) return LogFail(what + " holds no sound: it plays nothing", -1);
    auto clip = std::make_unique<Clip>();
    clip->name = name;
    clip->samples = std::move(samples);
    clip->frames = frames;
    const double seconds = static_cast<double>(frames) / kRate;
    if (std::abs(seconds - static_cast<double>(length)) > 0.010)
        Log::Warning(what + " lasts " + Seconds(seconds) + " but the sound manifest says " + Seconds(length));
    clips_.push_back(std::move(clip));
    return static_cast<int>(clips_.size()) - 1;
}

float SdlAudioBackend::ClipSeconds(int clip) const {
    if (clip < 0 || clip >= static_cast<int>(clips_.size())) return 0.0f;
    return static_cast<float>(static_cast<double>(clips_[clip]->frames) / kRate);
}

// ---- voices ----------------------------------------------------------------------------------------------

SdlAudioBackend::Voice* SdlAudioBackend::Find(int voice) const {
    if (voice < 0 || voice >= static_cast<int>(voices_.size()) || !voices_[voice]->alive) return nullptr;
    return voices_[voice].get();
}

int SdlAudioBackend::CreateVoice() {
    if (!carrier_) return -1;
    int index = -1;
    for (std::size_t i = 0; i < voices_.size() && index < 0; ++i)
        if (!voices_[i]->alive) index = static_cast<int>(i);
    if (index < 0) {
        voices_.push_back(std::make_unique<Voice>());
        index = static_cast<int>(voices_.size()) - 1;
    }
    if (index >= channels_) {
        const int wanted = std::max(channels_ * 2, index + 1);
        if (Mix_AllocateChannels(wanted) < wanted)
            return LogFail("No mixer channel for another sound voice (" + std::string(Mix_GetError()) + ")",
                           -1);
        channels_ = wanted;
    }
    Voice& v = *voices_[index];
    v.Reset(this, index);
    if (Mix_PlayChannel(index, carrier_, -1) != index)
        return LogFail("A sound voice cannot start its mixer channel (" + std::string(Mix_GetError()) + ")",
                       -1);
    if (Mix_RegisterEffect(index, &SdlAudioBackend::VoiceEffect, nullptr, &v) == 0) {
        Mix_HaltChannel(index);
        return LogFail("A sound voice cannot hook its mixer channel (" + std::string(Mix_GetError()) + ")",
                       -1);
    }
    Mix_Pause(index);  // parked until it plays
    v.alive = true;
    return index;
}

void SdlAudioBackend::DestroyVoice(int voice) {
    Voice* v = Find(voice);
    if (!v) return;
    Mix_HaltChannel(v->channel);  // waits for the mix in progress; the effect is gone when it returns
    v->alive = false;
    v->running = false;
}

void SdlAudioBackend::Run(Voice& v) {
    if (v.running) return;
    v.running = true;
    if (!paused_) Mix_Resume(v.channel);
}

void SdlAudioBackend::Play(int voice, int clip, const VoiceParams& params, float startSeconds) {
    Voice* v = Find(voice);
    if (!v) return;
    if (clip < 0 || clip >= static_cast<int>(clips_.size())) {
        Stop(voice);
        return;
    }
    const Clip* c = clips_[clip].get();
    const auto frames = static_cast<double>(c->frames);
    double start = std::isfinite(startSeconds) && startSeconds > 0.0f ? startSeconds * double(kRate) : 0.0;
    if (params.loop) start = std::fmod(start, frames);
    v->volume.store(SafeVolume(params.volume), std::memory_order_relaxed);
    v->pitch.store(SafePitch(params.pitch), std::memory_order_relaxed);
    v->lowPass.store(params.lowPass, std::memory_order_relaxed);
    Voice::Command command;
    command.play = start < frames;  // a one-shot started past its end plays nothing
    command.clip = c;
    command.loop = params.loop;
    command.startFrame = start;
    command.fadeIn = start > 0.0;
    v->Issue(command);
    Run(*v);
}

void SdlAudioBackend::Stop(int voice) {
    Voice* v = Find(voice);
    if (!v || !v->issued.play) return;  // stopped already, or never played
    v->Issue(Voice::Command{});
}

void SdlAudioBackend::SetVolume(int voice, float volume) {
    if (Voice* v = Find(voice)) v->volume.store(SafeVolume(volume), std::memory_order_relaxed);
}

void SdlAudioBackend::SetPitch(int voice, float pitch) {
    if (Voice* v = Find(voice)) v->pitch.store(SafePitch(pitch), std::memory_order_relaxed);
}

void SdlAudioBackend::SetLowPass(int voice, bool on) {
    if (Voice* v = Find(voice)) v->lowPass.store(on, std::memory_order_relaxed);
}

bool SdlAudioBackend::IsPlaying(int voice) const {
    const Voice* v = Find(voice);
    if (!v) return false;
    const uint64_t report = v->report.load(std::memory_order_acquire);
    if (GenerationOf(report) != v->issued.generation) return v->issued.play;
    return SecondsOf(report) >= 0.0f;
}

float SdlAudioBackend::Position(int voice) const {
    const Voice* v = Find(voice);
    if (!v) return 0.0f;
    const uint64_t report = v->report.load(std::memory_order_acquire);
    if (GenerationOf(report) != v->issued.generation)
        return v->issued.play ? static_cast<float>(v->issued.startFrame / kRate) : 0.0f;
    return std::max(0.0f, SecondsOf(report));
}

void SdlAudioBackend::Update(float unscaledSeconds) {
    for (const auto& v : voices_) {
        if (!v->alive || !v->running) continue;
        const uint64_t report = v->report.load(std::memory_order_acquire);
        if (GenerationOf(report) == v->issued.generation && SecondsOf(report) == kIdle) {
            Mix_Pause(v->channel);
            v->running = false;
        }
    }
}

// ---- the listener ----------------------------------------------------------------------------------------

void SdlAudioBackend::SetListenerVolume(float volume) {
    Mix_MasterVolume(static_cast<int>(std::lround(SafeVolume(volume) * MIX_MAX_VOLUME)));
}

void SdlAudioBackend::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) {
        Mix_Pause(-1);
        return;
    }
    for (const auto& v : voices_)
        if (v->alive && v->running) Mix_Resume(v->channel);
}

// ---- the audio thread ------------------------------------------------------------------------------------

void SdlAudioBackend::VoiceEffect(int channel, void* stream, int bytes, void* voice) {
    const auto start = std::chrono::steady_clock::now();
    auto& v = *static_cast<Voice*>(voice);
    v.Render(static_cast<int16_t*>(stream), bytes / kFrameBytes);
    const auto spent = std::chrono::steady_clock::now() - start;
    v.owner->effectNanoseconds_.fetch_add(std::chrono::duration_cast<std::chrono::nanoseconds>(spent).count(),
                                          std::memory_order_relaxed);
}

void SdlAudioBackend::PostMix(void* backend, uint8_t* stream, int bytes) {
    static_cast<SdlAudioBackend*>(backend)->mixedFrames_.fetch_add(static_cast<uint64_t>(bytes / kFrameBytes),
                                                                   std::memory_order_release);
}

double SdlAudioBackend::EffectSeconds() const {
    return static_cast<double>(effectNanoseconds_.load(std::memory_order_relaxed)) * 1e-9;
}

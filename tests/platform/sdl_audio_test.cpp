// The SDL_mixer backend against what it really writes to a device: SDL's disk driver stores every mixed
// buffer in a file, which the tests read back and measure (levels, lengths, frequencies, clicks).
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "platform/data_files.h"
#include "platform/log.h"
#include "tests/support/expect_log.h"

namespace {

namespace fs = std::filesystem;
constexpr int kRate = SdlAudioBackend::kRate;
constexpr double kHalf = 0.5 * 32767.0;  // the fixtures' amplitude
// Sound is whatever lies above this; a sine dips under it for far less than kBridgeFrames.
constexpr int kThreshold = 8;
constexpr std::size_t kBridgeFrames = 64;
constexpr std::size_t kBufferFrames = SdlAudioBackend::kBufferFrames;

std::vector<int16_t> Sine(double hz, double seconds, double amplitude = kHalf) {
    std::vector<int16_t> out(static_cast<std::size_t>(std::lround(seconds * kRate)));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<int16_t>(
            std::lround(amplitude * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / kRate)));
    return out;
}

// A mono 16-bit PCM WAV file.
void WriteWav(const fs::path& path, const std::vector<int16_t>& samples, int rate = kRate) {
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

// A mono Ogg Vorbis file, encoded here so that the test needs no tool.
void WriteOgg(const fs::path& path, const std::vector<int16_t>& samples, int rate) {
    std::ofstream out(path, std::ios::binary);
    vorbis_info info;
    vorbis_info_init(&info);
    ASSERT_EQ(vorbis_encode_init_vbr(&info, 1, rate, 0.5f), 0);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    const auto write = [&] {
        out.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    };
    while (ogg_stream_flush(&stream, &page)) write();
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(samples.size()));
    for (std::size_t i = 0; i < samples.size(); ++i) buffer[0][i] = samples[i] / 32768.0f;
    vorbis_analysis_wrote(&dsp, static_cast<int>(samples.size()));
    vorbis_analysis_wrote(&dsp, 0);
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            while (ogg_stream_pageout(&stream, &page)) write();
        }
    }
    while (ogg_stream_flush(&stream, &page)) write();
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
}

std::vector<int16_t> SineAt(int rate, double hz, double seconds) {
    std::vector<int16_t> out(static_cast<std::size_t>(std::lround(seconds * rate)));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<int16_t>(
            std::lround(kHalf * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate)));
    return out;
}

// What the device received: interleaved stereo frames.
struct Output {
    std::vector<int16_t> samples;
    [[nodiscard]] std::size_t frames() const { return samples.size() / 2; }
    [[nodiscard]] int16_t Left(std::size_t frame) const { return samples[2 * frame]; }

    struct Run {
        std::size_t first = 0, last = 0;  // frames, inclusive
        [[nodiscard]] double seconds() const { return static_cast<double>(last - first + 1) / kRate; }
    };
    // The stretches of sound, with a sine's brief dips through zero bridged.
    [[nodiscard]] std::vector<Run> Runs() const {
        std::vector<Run> runs;
        for (std::size_t f = 0; f < frames(); ++f) {
            if (std::abs(Left(f)) <= kThreshold && std::abs(samples[2 * f + 1]) <= kThreshold) continue;
            if (!runs.empty() && f - runs.back().last <= kBridgeFrames)
                runs.back().last = f;
            else
                runs.push_back({f, f});
        }
        return runs;
    }
    [[nodiscard]] int Peak() const {
        int peak = 0;
        for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        return peak;
    }
    // The largest step between neighbouring frames: a click shows as a step no smooth signal makes.
    [[nodiscard]] int LargestStep() const {
        int step = 0;
        for (std::size_t f = 1; f < frames(); ++f) step = std::max(step, std::abs(Left(f) - Left(f - 1)));
        return step;
    }
    // The frequency from the zero crossings of the left channel inside a run.
    [[nodiscard]] double Frequency(const Run& run) const {
        int crossings = 0;
        for (std::size_t f = run.first + 1; f <= run.last; ++f)
            if ((Left(f - 1) < 0) != (Left(f) < 0)) ++crossings;
        return crossings / 2.0 / run.seconds();
    }
    // The amplitude of one frequency in [first, last) of the left channel (Goertzel).
    [[nodiscard]] double Amplitude(double hz, std::size_t first, std::size_t last) const {
        const double w = 2.0 * std::numbers::pi * hz / kRate;
        double s1 = 0.0, s2 = 0.0;
        for (std::size_t f = first; f < last; ++f) {
            const double s = Left(f) + 2.0 * std::cos(w) * s1 - s2;
            s2 = s1;
            s1 = s;
        }
        const double power = s1 * s1 + s2 * s2 - 2.0 * std::cos(w) * s1 * s2;
        return 2.0 * std::sqrt(std::max(0.0, power)) / static_cast<double>(last - first);
    }
};

VoiceParams Params(float volume = 1.0f, float pitch = 1.0f, bool loop = false, bool lowPass = false) {
    return VoiceParams{volume, pitch, loop, lowPass};
}

// Each test opens the device on SDL's disk driver, into a file of its own. The driver waits a millisecond
// a buffer instead of the buffer's real 23 ms, so a second of sound is written in about 45 ms.
class SdlAudio : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("sidetrack-sdl-audio-" + std::to_string(::getpid()) + "-" +
                                            test->test_suite_name() + "-" + test->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        previousDriver_ = driver ? driver : "";
        UseDriver("disk");
        ::setenv("SDL_DISKAUDIOFILE", (dir_ / "device.raw").c_str(), 1);
        ::setenv("SDL_DISKAUDIODELAY", "1", 1);
        // The disk driver announces itself at every open; the tests know.
        SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, SDL_NUM_LOG_PRIORITIES);
    }
    void TearDown() override {
        backend_.reset();
        if (previousDriver_.empty())
            ::unsetenv("SDL_AUDIODRIVER");
        else
            ::setenv("SDL_AUDIODRIVER", previousDriver_.c_str(), 1);
        ::unsetenv("SDL_DISKAUDIOFILE");
        ::unsetenv("SDL_DISKAUDIODELAY");
        SDL_LogResetPriorities();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    static void UseDriver(const char* name) { ::setenv("SDL_AUDIODRIVER", name, 1); }

    // Opens the device; null (and a failure) when it does not open.
    SdlAudioBackend* Open() {
        auto opened = OpenSdlAudio();
        backend_.reset(dynamic_cast<SdlAudioBackend*>(opened.release()));
        EXPECT_NE(backend_, nullptr) << "the disk driver did not open";
        return backend_.get();
    }
    // Writes the samples as a WAV file and loads it, its manifest length the file's own.
    int Load(const std::string& name, const std::vector<int16_t>& samples) {
        WriteWav(dir_ / (name + ".wav"), samples);
        return backend_->LoadClip((dir_ / (name + ".wav")).string(), name,
                                  static_cast<float>(samples.size()) / kRate);
    }
    // Waits, as the game's frame loop would (updating the backend), until the condition holds. The limit
    // only stops a test that would hang; nothing is measured in wall-clock time.
    void WaitUntil(const std::function<bool()>& condition, const char* what) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > limit) {
                ADD_FAILURE() << "still waiting for " << what;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            backend_->Update(0.001f);
        }
    }
    // Lets the device mix this much more sound.
    void Mix(double seconds) {
        const uint64_t until = backend_->MixedFrames() + static_cast<uint64_t>(seconds * kRate);
        WaitUntil([&] { return backend_->MixedFrames() >= until; }, "the device to mix");
    }
    void WaitUntilSilent(int voice) {
        WaitUntil([&] { return !backend_->IsPlaying(voice); }, "a voice to end");
    }
    // Closes the device and reads what it was given.
    Output Finish() {
        backend_.reset();
        Output out;
        std::ifstream in(dir_ / "device.raw", std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        out.samples.resize(bytes.size() / 2);
        std::memcpy(out.samples.data(), bytes.data(), out.samples.size() * 2);
        return out;
    }

    fs::path dir_;
    std::string previousDriver_;
    std::unique_ptr<SdlAudioBackend> backend_;
};

// A one-shot plays its clip once, at its level, from where it was started and at its pitch: twice the
// pitch is twice the frequency for half the time. It then ends by itself.
TEST_F(SdlAudio, AOneShotIsHeardOnceAtItsPitchFromItsStart) {
    struct Case {
        float pitch;
        float start;
        double seconds;
        double hz;
    };
    const Case cases[] = {
        {1.0f, 0.0f, 0.5, 441.0}, {2.0f, 0.0f, 0.25, 882.0}, {0.5f, 0.0f, 1.0, 220.5},
        {1.0f, 0.3f, 0.2, 441.0}, {2.0f, 0.2f, 0.15, 882.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("pitch " + std::to_string(c.pitch) + " from " + std::to_string(c.start) + " s");
        ASSERT_TRUE(Open());
        const int clip = Load("tone", Sine(441.0, 0.5));
        ASSERT_GE(clip, 0);
        const int voice = backend_->CreateVoice();
        backend_->Play(voice, clip, Params(1.0f, c.pitch), c.start);
        EXPECT_TRUE(backend_->IsPlaying(voice));
        EXPECT_NEAR(backend_->Position(voice), c.start, 1e-4);
        WaitUntilSilent(voice);
        EXPECT_EQ(backend_->Position(voice), 0.0f);
        const Output out = Finish();

        const auto runs = out.Runs();
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_NEAR(runs[0].seconds(), c.seconds, 0.002);
        EXPECT_NEAR(out.Frequency(runs[0]), c.hz, c.hz * 0.01);
        EXPECT_NEAR(out.Peak(), kHalf, kHalf * 0.02) << "neither silent nor clipped";
    }
}

// Values no caller should send play as the nearest sane ones: an unusable pitch is no change, an unusable
// start is the clip's start and one past its end plays nothing, a volume is kept within silence and full.
TEST_F(SdlAudio, HostileParametersPlayAsTheNearestSaneOnes) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        VoiceParams params;
        float start;
        double seconds;  // heard; 0 for nothing
        double peak;
    };
    const Case cases[] = {
        {"NaN pitch", Params(1.0f, nan), 0.0f, 0.5, kHalf},
        {"negative pitch", Params(1.0f, -2.0f), 0.0f, 0.5, kHalf},
        {"huge pitch", Params(1.0f, 1e9f), 0.0f, 0.5 / 16.0, kHalf},
        {"NaN start", Params(), nan, 0.5, kHalf},
        {"negative start", Params(), -3.0f, 0.5, kHalf},
        {"infinite start", Params(), inf, 0.5, kHalf},
        {"start past the end", Params(), 5.0f, 0.0, 0.0},
        {"loud volume", Params(5.0f), 0.0f, 0.5, kHalf},
        {"NaN volume", Params(nan), 0.0f, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Open());
        const int clip = Load("tone", Sine(441.0, 0.5));
        const int voice = backend_->CreateVoice();
        backend_->Play(voice, clip, c.params, c.start);
        WaitUntilSilent(voice);
        Mix(0.02);
        const Output out = Finish();

        const auto runs = out.Runs();
        if (c.seconds == 0.0) {
            EXPECT_TRUE(runs.empty());
            continue;
        }
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_NEAR(runs[0].seconds(), c.seconds, 0.002);
        EXPECT_NEAR(out.Peak(), c.peak, c.peak * 0.02);
    }
}

// A looping voice wraps without a seam and sounds until it is stopped; a stop fades it out at once.
TEST_F(SdlAudio, ALoopSoundsPastItsClipUntilStopped) {
    ASSERT_TRUE(Open());
    const int clip = Load("loop", Sine(440.0, 0.1));  // 44 whole periods: a seamless loop
    const int voice = backend_->CreateVoice();
    backend_->Play(voice, clip, Params(1.0f, 1.0f, true), 0.0f);
    Mix(0.35);
    EXPECT_TRUE(backend_->IsPlaying(voice));
    EXPECT_GE(backend_->Position(voice), 0.0f);
    EXPECT_LT(backend_->Position(voice), 0.1f);
    backend_->Stop(voice);
    EXPECT_FALSE(backend_->IsPlaying(voice));
    EXPECT_EQ(backend_->Position(voice), 0.0f);
    Mix(0.1);
    const Output out = Finish();

    const auto runs = out.Runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_GE(runs[0].seconds(), 0.3);
    EXPECT_GE(out.frames() - runs[0].last, static_cast<std::size_t>(0.05 * kRate)) << "silent once stopped";
    const double sineStep = kHalf * 2.0 * std::numbers::pi * 440.0 / kRate;
    EXPECT_LE(out.LargestStep(), 1.2 * sineStep) << "a click at a wrap or at the stop";
}

// A change to a playing voice is heard within a few milliseconds, but ramps: no step in the waveform. Each
// change is made a few times, at whatever phase the tone is in then.
TEST_F(SdlAudio, ChangesToAPlayingVoiceDoNotClick) {
    struct Case {
        const char* name;
        bool startLowPassed;
        std::function<void(SdlAudioBackend&, int voice, int clip, int step)> change;
    };
    const Case cases[] = {
        {"volume", false,
         [](SdlAudioBackend& b, int voice, int, int step) { b.SetVolume(voice, step % 2 ? 1.0f : 0.25f); }},
        {"low-pass", false,
         [](SdlAudioBackend& b, int voice, int, int step) { b.SetLowPass(voice, step % 2 == 0); }},
        {"low-pass off", true,
         [](SdlAudioBackend& b, int voice, int, int step) { b.SetLowPass(voice, step % 2 == 1); }},
        {"stop and play", false,
         [](SdlAudioBackend& b, int voice, int clip, int step) {
             if (step % 2)
                 b.Play(voice, clip, Params(1.0f, 1.0f, true), 0.0f);
             else
                 b.Stop(voice);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Open());
        const int clip = Load("hum", Sine(200.0, 1.0));
        const int voice = backend_->CreateVoice();
        backend_->Play(voice, clip, Params(1.0f, 1.0f, true, c.startLowPassed), 0.0f);
        for (int step = 0; step < 6; ++step) {
            Mix(0.037 + 0.011 * step);
            c.change(*backend_, voice, clip, step);
        }
        Mix(0.05);
        backend_->Stop(voice);
        Mix(0.05);
        const Output out = Finish();

        ASSERT_FALSE(out.Runs().empty());
        const double sineStep = kHalf * 2.0 * std::numbers::pi * 200.0 / kRate;
        EXPECT_LE(out.LargestStep(), 1.5 * sineStep);
    }
}

// The low-pass muffles: a high tone all but goes, a low one passes untouched.
TEST_F(SdlAudio, TheLowPassTakesTheHighsAndKeepsTheLows) {
    struct Case {
        double hz;
        double lowest, highest;  // of the filtered level over the dry one
    };
    const Case cases[] = {{100.0, 0.97, 1.03}, {5000.0, 0.0, 0.05}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hz) + " Hz");
        ASSERT_TRUE(Open());
        const int clip = Load("tone", Sine(c.hz, 0.3));
        const int voice = backend_->CreateVoice();
        backend_->Play(voice, clip, Params(), 0.0f);
        WaitUntilSilent(voice);
        Mix(0.05);
        backend_->Play(voice, clip, Params(1.0f, 1.0f, false, true), 0.0f);
        WaitUntilSilent(voice);
        const Output out = Finish();

        const auto runs = out.Runs();
        ASSERT_EQ(runs.size(), 2u);
        // Measured well inside each run, past the filter's settling.
        const auto level = [&](const Output::Run& run) {
            return out.Amplitude(c.hz, run.first + 2048, run.first + 2048 + 8820);
        };
        const double dry = level(runs[0]);
        EXPECT_NEAR(dry, kHalf, kHalf * 0.02);
        EXPECT_GE(level(runs[1]) / dry, c.lowest);
        EXPECT_LE(level(runs[1]) / dry, c.highest);
    }
}

TEST_F(SdlAudio, TwoVoicesMix) {
    ASSERT_TRUE(Open());
    const int low = Load("low", Sine(300.0, 1.0, 0.3 * 32767.0));
    const int high = Load("high", Sine(1000.0, 1.0, 0.3 * 32767.0));
    const int a = backend_->CreateVoice();
    const int b = backend_->CreateVoice();
    backend_->Play(a, low, Params(), 0.0f);
    backend_->Play(b, high, Params(), 0.0f);
    WaitUntilSilent(a);
    WaitUntilSilent(b);
    const Output out = Finish();

    const auto runs = out.Runs();
    ASSERT_EQ(runs.size(), 1u);
    // Well inside the second after the first start, whichever buffer each voice started in.
    const std::size_t first = runs[0].first + kRate / 4, last = runs[0].first + 3 * kRate / 4;
    EXPECT_NEAR(out.Amplitude(300.0, first, last), 0.3 * 32767.0, 0.3 * 32767.0 * 0.03);
    EXPECT_NEAR(out.Amplitude(1000.0, first, last), 0.3 * 32767.0, 0.3 * 32767.0 * 0.03);
    EXPECT_GT(out.Peak(), 0.5 * 32767.0);
    EXPECT_LT(out.Peak(), 32767);
}

// The listener's volume silences every voice from the next buffer on, and the voices play on meanwhile.
// The device's frame count around each call bounds where the output may change.
TEST_F(SdlAudio, ListenerVolumeZeroSilencesEverythingAtOnce) {
    ASSERT_TRUE(Open());
    const int a = backend_->CreateVoice();
    const int b = backend_->CreateVoice();
    backend_->Play(a, Load("a", Sine(440.0, 0.1, 0.3 * 32767.0)), Params(1.0f, 1.0f, true), 0.0f);
    backend_->Play(b, Load("b", Sine(660.0, 0.1, 0.3 * 32767.0)), Params(1.0f, 1.0f, true), 0.0f);
    Mix(0.1);
    const uint64_t beforeMute = backend_->MixedFrames();
    backend_->SetListenerVolume(0.0f);
    const uint64_t afterMute = backend_->MixedFrames();
    Mix(0.3);
    EXPECT_TRUE(backend_->IsPlaying(a));
    EXPECT_TRUE(backend_->IsPlaying(b));
    const uint64_t beforeUnmute = backend_->MixedFrames();
    backend_->SetListenerVolume(1.0f);
    const uint64_t afterUnmute = backend_->MixedFrames();
    Mix(0.1);
    const Output out = Finish();

    const auto runs = out.Runs();
    ASSERT_EQ(runs.size(), 2u);
    // A sine's last loud frame lies a few frames before the cut at most.
    const uint64_t silent = runs[0].last + 1, loud = runs[1].first;
    EXPECT_GE(silent + kBridgeFrames, beforeMute);
    EXPECT_LE(silent, afterMute + kBufferFrames);
    EXPECT_GE(loud, beforeUnmute);
    EXPECT_LE(loud, afterUnmute + kBufferFrames + kBridgeFrames);
}

// Pausing holds every voice where it is and the device hears silence; resuming plays on from there, so
// the clip is heard whole, neither skipped nor repeated. A voice started during the pause waits for it.
TEST_F(SdlAudio, PauseHoldsTheVoicesAndResumeContinuesThem) {
    ASSERT_TRUE(Open());
    const int clip = Load("tone", Sine(441.0, 3.0));  // long enough to be paused on a busy machine
    const int voice = backend_->CreateVoice();
    const int late = backend_->CreateVoice();
    backend_->Play(voice, clip, Params(), 0.0f);
    WaitUntil([&] { return backend_->Position(voice) >= 0.2f; }, "the clip to play on");
    backend_->SetPaused(true);
    backend_->Play(late, clip, Params(), 2.9f);
    const float held = backend_->Position(voice);
    ASSERT_LT(held, 2.9f);
    Mix(0.3);
    EXPECT_EQ(backend_->Position(voice), held);
    EXPECT_TRUE(backend_->IsPlaying(voice));
    EXPECT_TRUE(backend_->IsPlaying(late));
    EXPECT_NEAR(backend_->Position(late), 2.9f, 1e-4);
    backend_->SetPaused(false);
    WaitUntilSilent(voice);
    WaitUntilSilent(late);
    const Output out = Finish();

    const auto runs = out.Runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_GE(static_cast<double>(runs[1].first - runs[0].last) / kRate, 0.25);
    EXPECT_NEAR(runs[0].seconds() + runs[1].seconds(), 3.0, 0.003);
}

// A file that cannot be read or decoded loads as no clip, with an error that names it.
TEST_F(SdlAudio, AClipThatDoesNotDecodeLoadsAsNone) {
    struct Case {
        const char* file;
        std::string content;  // empty with `write` false: no file at all
        bool write;
    };
    const Case cases[] = {
        {"missing.wav", "", false},
        {"empty.wav", "", true},
        {"noise.ogg", "this is not a sound file of any kind", true},
        {"cut.wav", std::string("RIFF\x24\x10\0\0WAVEfmt ", 16), true},
    };
    ASSERT_TRUE(Open());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path path = dir_ / c.file;
        if (c.write) std::ofstream(path, std::ios::binary) << c.content;
        ExpectLogError expect(path.string());
        EXPECT_EQ(backend_->LoadClip(path.string(), "bad", 0.5f), -1);
    }
    // The device still plays what does load.
    const int clip = Load("tone", Sine(441.0, 0.1));
    EXPECT_GE(clip, 0);
}

// The game's rules use the manifest's lengths and the player hears the file's: a disagreement beyond
// 10 ms is worth a warning. Files at another rate are converted and keep their length.
TEST_F(SdlAudio, AClipWhoseLengthDisagreesWithTheManifestIsWarnedAbout) {
    struct Case {
        int rate;
        float manifestSeconds;
        bool warns;
    };
    const Case cases[] = {{44100, 0.5f, false}, {44100, 0.505f, false}, {44100, 0.52f, true},
                          {44100, 0.45f, true}, {22050, 0.5f, false},   {48000, 0.6f, true}};
    ASSERT_TRUE(Open());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, manifest " + std::to_string(c.manifestSeconds) + " s");
        const fs::path path = dir_ / ("clip" + std::to_string(c.rate) + ".wav");
        WriteWav(path, std::vector<int16_t>(static_cast<std::size_t>(c.rate / 2), 1000), c.rate);
        LogCapture log;
        const int clip = backend_->LoadClip(path.string(), "clip", c.manifestSeconds);
        ASSERT_GE(clip, 0);
        EXPECT_NEAR(backend_->ClipSeconds(clip), 0.5f, 0.001f);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warns ? 1 : 0);
        if (c.warns) {
            EXPECT_TRUE(log.Contains(path.string()));
        }
    }
}

// An OGG clip at any rate decodes whole: converted to the device's rate it keeps its length, and the last
// of it is heard (a loop's seam depends on it).
TEST_F(SdlAudio, AnOggClipDecodesWholeAtAnyRate) {
    for (const int rate : {32000, 22050, 44100}) {
        SCOPED_TRACE(std::to_string(rate) + " Hz");
        ASSERT_TRUE(Open());
        const fs::path path = dir_ / ("tone" + std::to_string(rate) + ".ogg");
        ASSERT_NO_FATAL_FAILURE(WriteOgg(path, SineAt(rate, 441.0, 1.2), rate));
        LogCapture log;
        const int clip = backend_->LoadClip(path.string(), "tone", 1.2f);
        ASSERT_GE(clip, 0);
        EXPECT_NEAR(backend_->ClipSeconds(clip), 1.2f, 0.001f);
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        const int voice = backend_->CreateVoice();
        backend_->Play(voice, clip, Params(), 0.0f);
        WaitUntilSilent(voice);
        const Output out = Finish();

        const auto runs = out.Runs();
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_NEAR(runs[0].seconds(), 1.2, 0.003);
        EXPECT_NEAR(out.Frequency(runs[0]), 441.0, 441.0 * 0.01);
    }
}

// No device is no crash and no stall: one warning, no backend, and the device opens later when it can.
TEST_F(SdlAudio, WithoutAWorkingDriverThereIsNoBackendAndOneWarning) {
    UseDriver("no_such_driver");
    {
        LogCapture log;
        EXPECT_EQ(OpenSdlAudio(), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains("Audio device unavailable ("));
        EXPECT_TRUE(log.Contains("): playing without sound"));
    }
    UseDriver("disk");
    EXPECT_TRUE(Open());
}

// The backend owns the device: closing it with voices still playing is safe and frees the device for the
// next one, and while one has it, another is refused rather than sharing its channels. More voices than
// the mixer's first channels get channels of their own.
TEST_F(SdlAudio, TheBackendOwnsTheDeviceAndItsVoices) {
    ASSERT_TRUE(Open());
    const int clip = Load("loop", Sine(440.0, 0.1, 0.01 * 32767.0));
    std::vector<int> voices;
    for (int i = 0; i < SdlAudioBackend::kInitialChannels + 16; ++i)
        voices.push_back(backend_->CreateVoice());
    for (int v : voices) {
        ASSERT_GE(v, 0);
        backend_->Play(v, clip, Params(1.0f, 1.0f, true), 0.0f);
    }
    Mix(0.05);
    EXPECT_GT(backend_->Position(voices.back()), 0.0f);
    backend_->DestroyVoice(voices.front());
    EXPECT_FALSE(backend_->IsPlaying(voices.front()));
    EXPECT_EQ(backend_->CreateVoice(), voices.front()) << "a freed voice is reused";
    {
        LogCapture log;
        EXPECT_EQ(OpenSdlAudio(), nullptr);
        EXPECT_TRUE(log.Contains("Audio device unavailable ("));
    }
    backend_.reset();
    EXPECT_TRUE(Open());
}

// Every clip the game ships decodes, at the length its manifest gives.
TEST_F(SdlAudio, EveryClipOfTheSoundManifestLoadsAtItsListedLength) {
    const fs::path manifest = fs::path(SIDETRACK_DATA_DIR) / "Sounds" / "manifest.json";
    if (!fs::exists(manifest)) GTEST_SKIP() << "no sound manifest yet";
    std::ifstream in(manifest);
    const auto json = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(json.is_object() && json.contains("clips") && json["clips"].is_array());
    ASSERT_TRUE(Open());
    LogCapture log;
    for (const auto& entry : json["clips"]) {
        const std::string name = entry.value("name", std::string());
        SCOPED_TRACE(name);
        const float length = entry.value("length", 0.0f);
        const int clip = backend_->LoadClip(
            (manifest.parent_path() / entry.value("file", std::string())).string(), name, length);
        ASSERT_GE(clip, 0);
        EXPECT_NEAR(backend_->ClipSeconds(clip), length, 0.010);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

}  // namespace

namespace {

// Clips come through the data source as whole files (an Android package has no paths to open): WAV through
// SDL_mixer from memory, Ogg Vorbis through vorbisfile's callbacks.
TEST_F(SdlAudio, ClipsAreReadThroughTheDataSource) {
    class Renamed final : public DataSource {
      public:
        explicit Renamed(fs::path dir) : dir_(std::move(dir)) {}
        [[nodiscard]] std::optional<std::string> Read(const std::string& path) const override {
            return path.rfind("package/", 0) == 0 ? folder_.Read((dir_ / path.substr(8)).string())
                                                  : std::nullopt;
        }
        [[nodiscard]] bool IsFile(const std::string& path) const override { return Read(path).has_value(); }

      private:
        fs::path dir_;
        FolderDataSource folder_;
    };
    WriteWav(dir_ / "tone.wav", Sine(441.0, 0.25));
    WriteOgg(dir_ / "tone.ogg", Sine(441.0, 0.5), kRate);
    ASSERT_TRUE(Open());
    DataFiles::SetSource(std::make_unique<Renamed>(dir_));
    const int wav = backend_->LoadClip("package/tone.wav", "wav", 0.25f);
    const int ogg = backend_->LoadClip("package/tone.ogg", "ogg", 0.5f);
    {
        ExpectLogError expect("package/none.ogg");
        EXPECT_EQ(backend_->LoadClip("package/none.ogg", "none", 0.5f), -1);
    }
    {
        // A path the source does not serve is not looked for on disk.
        ExpectLogError expect((dir_ / "tone.wav").string());
        EXPECT_EQ(backend_->LoadClip((dir_ / "tone.wav").string(), "disk", 0.25f), -1)
            << "read around the source";
    }
    DataFiles::SetSource(nullptr);
    ASSERT_GE(wav, 0);
    ASSERT_GE(ogg, 0);
    EXPECT_NEAR(backend_->ClipSeconds(wav), 0.25, 0.002);
    EXPECT_NEAR(backend_->ClipSeconds(ogg), 0.5, 0.002);
}

}  // namespace

// The real mix of a run as a player's speakers would get it: the game in a window (offscreen), sound through
// SDL_mixer onto SDL's disk driver, which writes the device's samples to a file this test reads back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

TEST(SoundMix, SixSecondsOfARunAreNeitherSilentNorClipped) {
    if (!std::filesystem::exists(std::string(SIDETRACK_DATA_DIR) + "/Sounds/manifest.json"))
        GTEST_SKIP() << "no sound folder";
    const auto dir = std::filesystem::temp_directory_path() / ("sidetrack-mix-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string raw = (dir / "mix.raw").string();
    // No adverts: a video the autopilot watches from the menu silences the game while it plays, as it
    // should, and this test listens to the run.
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + raw +
                                "' " + std::string(SIDETRACK_BINARY) +
                                " --autoplay --adverts never --seed 5 --seconds 6 --data-dir '" +
                                (dir / "profile").string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);

    std::ifstream in(raw, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove_all(dir);
    // 44100 Hz, 16-bit stereo.
    const std::size_t samples = bytes.size() / 2;
    ASSERT_GT(samples, 2u * 44100u * 4u) << "less than four seconds were mixed";
    const auto* s = reinterpret_cast<const int16_t*>(bytes.data());
    double sum = 0.0, squares = 0.0;
    int peak = 0;
    std::size_t atFullScale = 0;
    for (std::size_t i = 0; i < samples; ++i) {
        const int v = s[i];
        sum += v;
        squares += static_cast<double>(v) * v;
        peak = std::max(peak, std::abs(v));
        if (v >= 32767 || v <= -32768) ++atFullScale;
    }
    const double rms = std::sqrt(squares / static_cast<double>(samples)) / 32768.0;
    const double dc = sum / static_cast<double>(samples) / 32768.0;
    const double rmsDb = 20.0 * std::log10(std::max(rms, 1e-9));
    const double peakDb = 20.0 * std::log10(std::max(peak / 32768.0, 1e-9));
    RecordProperty("rms_dbfs", std::to_string(rmsDb));
    RecordProperty("peak_dbfs", std::to_string(peakDb));
    EXPECT_GT(rmsDb, -35.0) << "the run is (nearly) silent";
    EXPECT_LT(rmsDb, -10.0) << "the mix is far too loud";
    EXPECT_EQ(atFullScale, 0u) << "samples at full scale: the mix clips (peak " << peakDb << " dBFS)";
    EXPECT_LT(std::fabs(dc), 0.01) << "the mix carries a DC offset";
    // Each second has something in it: music under everything, effects on top.
    for (std::size_t second = 1; second + 1 < samples / (2 * 44100); ++second) {
        double sq = 0.0;
        for (std::size_t i = second * 2 * 44100; i < (second + 1) * 2 * 44100; ++i)
            sq += static_cast<double>(s[i]) * s[i];
        const double secondRms = std::sqrt(sq / (2.0 * 44100.0)) / 32768.0;
        EXPECT_GT(20.0 * std::log10(std::max(secondRms, 1e-9)), -45.0) << "second " << second << " is silent";
    }
}

}  // namespace

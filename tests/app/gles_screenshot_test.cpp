// The game drawn on an OpenGL ES 3.0 context, as phones have, against the same frame on the desktop 3.3
// core context: both screenshots are taken by the real binary and must agree in their pixel statistics,
// and the ES one must really come from an ES context.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/run_game.h"

namespace {

constexpr int kWidth = 270, kHeight = 480;

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;  // three bytes a pixel, rows from the top
};

struct Stats {
    std::array<double, 3> mean{}, deviation{};
};

Picture Load(const std::string& path) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 3);
    if (!data) return {};
    p.rgb.assign(data, data + static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 3);
    stbi_image_free(data);
    return p;
}

Stats Measure(const Picture& p) {
    Stats s;
    const double n = static_cast<double>(p.rgb.size() / 3);
    std::array<double, 3> sum{}, squares{};
    for (size_t i = 0; i < p.rgb.size(); ++i) {
        sum[i % 3] += p.rgb[i];
        squares[i % 3] += static_cast<double>(p.rgb[i]) * p.rgb[i];
    }
    for (int c = 0; c < 3; ++c) {
        s.mean[c] = sum[c] / n;
        s.deviation[c] = std::sqrt(std::max(0.0, squares[c] / n - s.mean[c] * s.mean[c]));
    }
    return s;
}

double MeanAbsoluteDifference(const Picture& a, const Picture& b) {
    double total = 0.0;
    for (size_t i = 0; i < a.rgb.size(); ++i) total += std::abs(int(a.rgb[i]) - int(b.rgb[i]));
    return total / static_cast<double>(a.rgb.size());
}

class GlesScreenshot : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("sidetrack-gles-" + std::to_string(::getpid()) + "-" + GetParam());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // The screenshot of the scene on one context, and what the game logged about its GL.
    game_test::ProcessResult Shoot(const std::string& name, bool gles) const {
        const std::filesystem::path save = folder_ / (name + "-save");
        return game_test::RunGameBinary("--screenshot " + (folder_ / (name + ".png")).string() +
                                        " --shot-scene " + GetParam() + " --seed 7 --frames 60 --size " +
                                        std::to_string(kWidth) + "x" + std::to_string(kHeight) +
                                        " --data-dir " + save.string() + (gles ? " --gles" : "") + " 2>&1");
    }

    std::filesystem::path folder_;
};

TEST_P(GlesScreenshot, MatchesTheDesktopContext) {
    // The two processes run side by side: each is a whole game boot.
    game_test::ProcessResult desktop, es;
    std::thread other([&] { desktop = Shoot("desktop", false); });
    es = Shoot("es", true);
    other.join();
    ASSERT_EQ(desktop.status, 0) << desktop.output;
    // CI's machine has Mesa's ES through EGL: there, a missing ES context is the fault this test is for.
    if (es.status != 0 && es.output.find("cannot create an OpenGL ES 3.0 context") != std::string::npos &&
        !std::getenv("SIDETRACK_CI"))
        GTEST_SKIP() << "no OpenGL ES 3.0 context on this machine:\n" << es.output;
    ASSERT_EQ(es.status, 0) << es.output;
    EXPECT_NE(es.output.find("ES context"), std::string::npos) << es.output;
    EXPECT_NE(desktop.output.find("desktop context"), std::string::npos) << desktop.output;
    EXPECT_EQ(es.output.find("[error]"), std::string::npos) << es.output;

    const Picture a = Load((folder_ / "desktop.png").string());
    const Picture b = Load((folder_ / "es.png").string());
    ASSERT_EQ(a.width, kWidth);
    ASSERT_EQ(a.height, kHeight);
    ASSERT_EQ(b.width, a.width);
    ASSERT_EQ(b.height, a.height);
    const Stats sa = Measure(a), sb = Measure(b);
    for (int c = 0; c < 3; ++c) {
        // A real picture, not a cleared frame that any broken context would match.
        EXPECT_GT(sa.deviation[c], 10.0) << "channel " << c;
        EXPECT_NEAR(sb.mean[c], sa.mean[c], 1.0) << "channel " << c;
        EXPECT_NEAR(sb.deviation[c], sa.deviation[c], 1.0) << "channel " << c;
    }
    // Rasterisation may differ by a rounding here and there, never by a missing or recoloured element.
    EXPECT_LT(MeanAbsoluteDifference(a, b), 0.5);
}

// The main screen, a run, the run's own screens and a few from the menu.
INSTANTIATE_TEST_SUITE_P(Screens, GlesScreenshot,
                         ::testing::Values("FrontUI", "IngameUI", "PauseUI", "CharacterScreen",
                                           "SettingsPopup"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace

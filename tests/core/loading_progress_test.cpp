/*
 * Checks how raw loading progress becomes the displayed value, which may pass 1 and is clamped
 * separately for the bar.
 */
#include <gtest/gtest.h>

#include "core/load_scene.h"
#include "platform/math.h"

// Raw 0.7 gives 0.35 + 3 x 0.1 = 0.65; raw 0.9 gives 1.35, so the bar is full.
TEST(LoadingProgress, HalfTheRawProgressThenFillsFastPastSixTenths) {
    const struct {
        float raw, displayed, bar;
    } cases[] = {
        {0.0f, 0.0f, 0.0f},   {0.3f, 0.15f, 0.15f}, {0.6f, 0.3f, 0.3f},
        {0.7f, 0.65f, 0.65f}, {0.9f, 1.35f, 1.0f},  {1.0f, 1.7f, 1.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(LoadScene::DisplayedProgress(c.raw), c.displayed, 1e-5f) << "raw " << c.raw;
        EXPECT_NEAR(Mathf::Clamp01(LoadScene::DisplayedProgress(c.raw)), c.bar, 1e-5f) << "raw " << c.raw;
    }
}

TEST(LoadingProgress, TheBarFillsUpAtFourFifths) {
    // 0.5 p + 3 (p - 0.6) reaches 1 at p = 0.8.
    EXPECT_LT(LoadScene::DisplayedProgress(0.79f), 1.0f);
    EXPECT_NEAR(LoadScene::DisplayedProgress(0.8f), 1.0f, 1e-5f);
    EXPECT_GT(LoadScene::DisplayedProgress(0.81f), 1.0f);
}

// Progress must apply the same mapping to the stored value, not return it raw.
TEST(LoadingProgress, ProgressReadsTheStoredRawProgress) {
    LoadScene screen;
    screen.progress = 0.7f;
    EXPECT_NEAR(screen.Progress(), 0.65f, 1e-5f);
}

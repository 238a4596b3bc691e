/*
 * Steps the static Time clock by hand and checks its readings against sums worked out from the
 * scale and the frame lengths. Each Advance takes one frame in seconds, counts it, and moves two
 * clocks: one multiplied by the time scale, one not. As that state is shared by the whole process,
 * tests start from Reset and then set a scale before the frames it should affect.
 */
#include "platform/time.h"

#include <gtest/gtest.h>

namespace {
// Resets on both sides of a test, so that a scale left at zero can neither come in from an earlier
// test nor leak into a later one.
class TimeTest : public ::testing::Test {
  protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }
};
}  // namespace

TEST_F(TimeTest, ScaledTimeFollowsTheScaleWhileUnscaledTimeKeepsRunning) {
    struct Case {
        float scale;
        float frameSeconds;
        float deltaTime;
    };
    // The values are exact in binary, so sums can be compared with EXPECT_EQ. A negative scale
    // acts as zero: -1 with a 0.25 s frame gives a delta of 0, not -0.25.
    const Case cases[] = {{1.0f, 0.25f, 0.25f},
                          {0.0f, 0.25f, 0.0f},
                          {0.5f, 0.25f, 0.125f},
                          {2.0f, 0.5f, 1.0f},
                          {-1.0f, 0.25f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale);
        Time::Reset();
        Time::SetTimeScale(c.scale);
        for (int i = 1; i <= 4; ++i) {
            Time::Advance(c.frameSeconds);
            EXPECT_EQ(Time::deltaTime(), c.deltaTime);
            EXPECT_EQ(Time::unscaledDeltaTime(), c.frameSeconds);
            EXPECT_EQ(Time::time(), c.deltaTime * static_cast<float>(i));
            EXPECT_EQ(Time::unscaledTime(), c.frameSeconds * static_cast<float>(i));
            EXPECT_EQ(Time::frameCount(), static_cast<uint64_t>(i));
        }
    }
}

TEST_F(TimeTest, PausingMidRunFreezesGameTimeOnly) {
    Time::Advance(0.5f);
    Time::SetTimeScale(0.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Time::Advance(0.25f);
    Time::Advance(0.25f);
    EXPECT_EQ(Time::time(), 0.5f);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(Time::unscaledTime(), 1.0f);
    EXPECT_EQ(Time::frameCount(), 3u);
    // Game time resumes where it stopped: 0.5 + 0.25 = 0.75, with the 0.5 s spent paused never
    // made up.
    Time::SetTimeScale(1.0f);
    Time::Advance(0.25f);
    EXPECT_EQ(Time::time(), 0.75f);
}

TEST_F(TimeTest, ANegativeFrameLengthCountsAsAnEmptyFrame) {
    Time::Advance(0.5f);
    // The frame is still counted, but its length becomes zero for both clocks, so neither runs
    // backwards.
    Time::Advance(-1.0f);
    EXPECT_EQ(Time::time(), 0.5f);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(Time::unscaledTime(), 0.5f);
    EXPECT_EQ(Time::frameCount(), 2u);
}

TEST_F(TimeTest, ResetReturnsToTimeZeroAtScaleOne) {
    Time::SetTimeScale(0.5f);
    Time::Advance(1.0f);
    Time::Reset();
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(Time::unscaledTime(), 0.0f);
    EXPECT_EQ(Time::frameCount(), 0u);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// An hour of 60 Hz frames: the clock adds up in double, so the float reading stays within a float step.
TEST_F(TimeTest, LongRunsKeepTheirPrecision) {
    // 216000 frames. Near 3600 a float step is about 0.00024, so the tolerance is roughly four
    // steps.
    const int frames = 60 * 60 * 60;
    for (int i = 0; i < frames; ++i) Time::Advance(1.0f / 60.0f);
    EXPECT_NEAR(Time::time(), 3600.0f, 0.001f);
    EXPECT_NEAR(Time::unscaledTime(), 3600.0f, 0.001f);
}

#include "app/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr double kPeriod = 1.0 / 60.0;

// Steps a loop whose frames cost costSeconds (plus swapSeconds in a swap that may block) on a clock that
// only the loop moves; returns the times at which frames began.
std::vector<double> FrameStarts(FramePacer& pacer, int frames, double costSeconds, bool swapWaitsForDisplay) {
    std::vector<double> starts;
    double now = 0.0;
    for (int i = 0; i < frames; ++i) {
        starts.push_back(now);
        now += costSeconds;
        // A swap that waits for the display returns at the next refresh.
        if (swapWaitsForDisplay) now = (static_cast<long long>(now / kPeriod) + 1) * kPeriod;
        now += pacer.SecondsToWait(now, true);
    }
    return starts;
}

double MeanInterval(const std::vector<double>& starts, size_t from) {
    return (starts.back() - starts[from]) / static_cast<double>(starts.size() - 1 - from);
}

TEST(FramePacer, WithoutVsyncCheapFramesAreHeldToTheDisplayRate) {
    FramePacer pacer(kPeriod, false);
    const std::vector<double> starts = FrameStarts(pacer, 300, 0.002, false);
    EXPECT_NEAR(MeanInterval(starts, 1), kPeriod, kPeriod * 0.01);
    // From the second frame on: the first has no frame before it to keep its distance from.
    for (size_t i = 2; i < starts.size(); ++i) EXPECT_GE(starts[i] - starts[i - 1], kPeriod * 0.99) << i;
}

TEST(FramePacer, VsyncThatDoesNotWaitIsNoticedAndTheClockTakesOver) {
    FramePacer pacer(kPeriod, true);
    const std::vector<double> starts = FrameStarts(pacer, 400, 0.001, false);
    EXPECT_FALSE(pacer.trustsVsync());
    EXPECT_NEAR(MeanInterval(starts, 200), kPeriod, kPeriod * 0.01);
}

TEST(FramePacer, VsyncThatWaitsIsLeftToPaceAlone) {
    FramePacer pacer(kPeriod, true);
    const std::vector<double> starts = FrameStarts(pacer, 400, 0.004, true);
    EXPECT_TRUE(pacer.trustsVsync());
    EXPECT_NEAR(MeanInterval(starts, 1), kPeriod, kPeriod * 0.01);
}

// Frames slower than the display are not slowed further, and after a stall the loop does not rush a
// burst of frames to catch up.
TEST(FramePacer, SlowFramesAndStallsAreNotMadeUpFor) {
    FramePacer pacer(kPeriod, false);
    double now = 0.0;
    now += pacer.SecondsToWait(now, true);
    for (int i = 0; i < 5; ++i) {
        now += 0.030;
        EXPECT_EQ(pacer.SecondsToWait(now, true), 0.0) << i;
    }
    // A frame that stalls; the next starts at once, and those after it keep a period apart.
    now += 0.5;
    EXPECT_EQ(pacer.SecondsToWait(now, true), 0.0);
    double previousStart = now;
    for (int i = 0; i < 10; ++i) {
        now += 0.001;
        now += pacer.SecondsToWait(now, true);
        EXPECT_NEAR(now - previousStart, kPeriod, 1e-9) << i;
        previousStart = now;
    }
}

}  // namespace

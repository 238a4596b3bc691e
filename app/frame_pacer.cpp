#include "app/frame_pacer.h"

#include <algorithm>

FramePacer::FramePacer(double periodSeconds, bool vsync)
    : period_(periodSeconds > 0.0 ? periodSeconds : 1.0 / 60.0), vsync_(vsync) {}

double FramePacer::SecondsToWait(double now, bool presented) {
    if (vsync_ && presented) {
        // Swaps that wait for the display cannot come faster than it refreshes: a run of them clearly
        // faster means the setting was accepted and ignored.
        if (probeStart_ < 0.0) probeStart_ = now;
        if (++probeFrames_ >= kVsyncProbeFrames) {
            const double mean = (now - probeStart_) / static_cast<double>(probeFrames_ - 1);
            if (mean < 0.75 * period_) vsync_ = false;
            probeStart_ = now;
            probeFrames_ = 1;
        }
        if (vsync_) {
            frameStart_ = now;
            return 0.0;
        }
    }
    // A frame without a swap (an unchanged picture) is held to the same rate. Each frame starts a period
    // after the one before; a slow frame lets the next start at once, with no burst to catch up after it.
    const double next = frameStart_ < 0.0 ? now : std::max(now, frameStart_ + period_);
    frameStart_ = next;
    return next - now;
}

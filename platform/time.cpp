/*
 * Advances scaled and unscaled time together, summing in double and copying the float readings
 * from the sums.
 */
#include "platform/time.h"

void Time::Advance(float unscaledSeconds) {
    if (unscaledSeconds < 0.0f) unscaledSeconds = 0.0f;
    unscaledDeltaTime_ = unscaledSeconds;
    unscaledAccum_ += unscaledSeconds;
    unscaledTime_ = static_cast<float>(unscaledAccum_);
    deltaTime_ = unscaledSeconds * timeScale_;
    timeAccum_ += deltaTime_;
    time_ = static_cast<float>(timeAccum_);
    ++frameCount_;
}

// targetFrameRate_ is left as it was set.
void Time::Reset() {
    timeAccum_ = unscaledAccum_ = 0.0;
    time_ = deltaTime_ = unscaledTime_ = unscaledDeltaTime_ = 0.0f;
    timeScale_ = 1.0f;
    frameCount_ = 0;
}

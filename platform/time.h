#pragma once
// The engine clock. Game time is scaled (pause sets the scale to 0, and with it the frame time); unscaled
// time keeps running for real-time UI count-downs. The frame loop advances it once per frame; nothing in
// the simulation reads the wall clock.
#include <cstdint>

#include "platform/session_state.h"

class Time {
  public:
    [[nodiscard]] static float time() { return time_; }
    [[nodiscard]] static float deltaTime() { return deltaTime_; }
    // Game time at full precision (routine deadlines compare against it).
    [[nodiscard]] static double timeDouble() { return timeAccum_; }
    [[nodiscard]] static float unscaledTime() { return unscaledTime_; }
    [[nodiscard]] static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    [[nodiscard]] static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    [[nodiscard]] static uint64_t frameCount() { return frameCount_; }
    [[nodiscard]] static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Starts a new frame lasting unscaledSeconds of real (or fixed headless) time.
    static void Advance(float unscaledSeconds);
    // Back to time 0, scale 1 (tests and a fresh application).
    static void Reset();

  private:
    // Game time accumulates in double so that long soak runs keep sub-millisecond precision.
    static inline SessionStatic<double> timeAccum_ = 0.0;
    static inline SessionStatic<double> unscaledAccum_ = 0.0;
    static inline SessionStatic<float> time_ = 0.0f;
    static inline SessionStatic<float> deltaTime_ = 0.0f;
    static inline SessionStatic<float> unscaledTime_ = 0.0f;
    static inline SessionStatic<float> unscaledDeltaTime_ = 0.0f;
    static inline SessionStatic<float> timeScale_ = 1.0f;
    static inline SessionStatic<uint64_t> frameCount_ = 0;
    static inline SessionStatic<int> targetFrameRate_ = -1;
};

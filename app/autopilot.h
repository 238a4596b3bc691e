#pragma once
// The built-in player of headless runs and demos: presses Play in the top menu and steers with
// synthetic taps and swipes through the same touch input a finger would use. Its choices come from its own
// random generator seeded from the session's seed: it is a player, not part of the simulation, so it
// never draws from the game's random source and a replay of its recorded input reproduces the run.
#include <cstdint>

#include "app/autopilot_steering.h"
#include "core/swipe.h"
#include "platform/math.h"

class Autopilot {
public:
    Autopilot(float skill, uint32_t seed) : skill_(skill), rng_(seed * 2654435761u + 0x9E3779B9u) {}
    // Called once per frame before the frame's input is latched.
    void Feed();

private:
    void StartSwipe(SwipeDir dir);
    void Tap();
    float Uniform();
    float Uniform(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
    float skill_;
    int phase_ = 0;  // 0 idle, 1 finger down, 2 moved
    SwipeDir dir_ = SwipeDir::None;
    float nextActionTime_ = 0.0f;
    float menuSince_ = -1.0f;
    Vector2 start_{0.0f};
    uint32_t rng_;
    AutopilotSteering steering_;
};

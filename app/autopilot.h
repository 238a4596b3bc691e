#pragma once
// The built-in player of headless runs and demos: presses Play in the top menu and steers with
// synthetic swipes through the same touch input a finger would use. Its choices come from the engine
// random source, so a seed reproduces its run.
#include <cstdint>

#include "core/swipe.h"
#include "platform/math.h"

class Autopilot {
public:
    explicit Autopilot(float skill) : skill_(skill) {}
    // Called once per frame before the frame's input is latched.
    void Feed();

private:
    void StartSwipe(SwipeDir dir);
    float skill_;
    int phase_ = 0;  // 0 idle, 1 finger down, 2 moved
    SwipeDir dir_ = SwipeDir::None;
    float nextActionTime_ = 0.0f;
    float menuSince_ = -1.0f;
    Vector2 start_{0.0f};
};

#pragma once
// One tracked touch and the directions a swipe can have.
#include "platform/math.h"

enum class SwipeDir { Up = 0, Down = 1, Left = 2, Right = 3, None = 4 };

struct Swipe {
    Vector3 start{0.0f};  // screen pixels, z = 0
    Vector3 end{0.0f};
    float startTime = 0.0f;
    float endTime = 0.0f;
};

#pragma once
// The autopilot's eyes: reads the colliders ahead of the character lane by lane and picks the gesture a
// sensible player would make now (jump a low barrier, roll under a high one, change to a free lane,
// drift toward coins). Skill sets how often it notices a threat in time.
#include <cstdint>

#include "core/swipe.h"

class Character;

class AutopilotSteering {
  public:
    struct Lane {
        float blockedAt = 1e9f;  // distance to the nearest obstacle that must be avoided in this lane
        float jumpAt = 1e9f;     // ... that can be jumped
        float rollAt = 1e9f;     // ... that can be rolled under
        float coinsAt = 1e9f;    // distance to the nearest coin
        float pickupAt = 1e9f;   // ... power-up, key or box within reach of the runner's height
        float rampAt = 1e9f;     // a ramp up onto a train roof
        bool movingTrain = false;
    };
    // Scans the track ahead; lanes[i] describes lane i.
    void Scan(const Character& character, float speed, Lane (&lanes)[3]) const;
    // The gesture to make this frame (None to keep going). noticeRoll in [0,1) decides, against the skill,
    // whether a threat is seen in time.
    [[nodiscard]] SwipeDir Decide(const Character& character, float speed, float skill,
                                  float noticeRoll) const;
    // Whether a gesture made for no reason would be harmless now (a careful player checks first).
    [[nodiscard]] bool IsSafe(const Character& character, float speed, SwipeDir dir) const;
};

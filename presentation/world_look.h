#pragma once
// How the world is lit and hazed at a point of the run: a sky that drifts from day to evening and back
// over a long run, tinted by the environment set the runner is passing through. Pure functions of the
// distance run (never of the clock), so a headless run and a drawn one agree and a test can name the look
// at any metre.
#include "platform/math.h"
#include "track/environment_set.h"

struct WorldLook {
    Vector3 skyTop{0.0f}, skyHorizon{0.0f}, fogColor{0.0f};
    Vector3 lightDirection{0.0f, -1.0f, 0.0f};  // the way the light travels
    Vector3 lightColor{1.0f}, ambientColor{0.0f};
    float fogStart = 250.0f, fogEnd = 900.0f;
};

// One day-to-evening-to-day cycle along the run: 6 km, evening at its middle.
inline constexpr float kSkyCycleUnits = 48000.0f;

// How far into the evening the sky is after distanceUnits along the run: 0 full day, 1 deepest evening.
[[nodiscard]] float EveningAmount(float distanceUnits);
// The sky alone, before any environment tint.
[[nodiscard]] WorldLook SkyAt(float distanceUnits);
// The sky tinted by the set a stretch shows.
[[nodiscard]] WorldLook Tinted(const WorldLook& sky, EnvironmentSet set);
// The look at world z for the run's offset into the environment sequence: the sky of that distance, its
// tint blended from one set to the next across the stretch boundaries.
[[nodiscard]] WorldLook WorldLookAt(float worldZ, int runOffset);

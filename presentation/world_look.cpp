#include "presentation/world_look.h"

#include <algorithm>
#include <cmath>

namespace {

const WorldLook kDay{.skyTop = {0.25f, 0.52f, 0.92f},
                     .skyHorizon = {0.80f, 0.90f, 1.0f},
                     .fogColor = {0.74f, 0.84f, 0.95f},
                     .lightDirection = {-0.35f, -1.0f, 0.45f},
                     .lightColor = {1.0f, 0.97f, 0.9f},
                     .ambientColor = {0.42f, 0.45f, 0.5f},
                     .fogStart = 250.0f,
                     .fogEnd = 900.0f};
// A low sun from the left: long warm light, an orange horizon under a violet top. The ambient stays high
// enough that trains and barriers keep their colours.
const WorldLook kEvening{.skyTop = {0.24f, 0.22f, 0.48f},
                         .skyHorizon = {0.98f, 0.64f, 0.42f},
                         .fogColor = {0.86f, 0.64f, 0.52f},
                         .lightDirection = {-0.85f, -0.42f, 0.35f},
                         .lightColor = {1.0f, 0.74f, 0.52f},
                         .ambientColor = {0.40f, 0.38f, 0.46f},
                         .fogStart = 230.0f,
                         .fogEnd = 880.0f};

// What a set does to the sky: a haze colour mixed into fog and horizon, a darkening of the whole sky, a
// scale on the light, and its own fog distances.
struct SetTint {
    Vector3 haze{0.0f};
    float hazeAmount = 0.0f;
    float skyScale = 1.0f;
    float lightScale = 1.0f;
    float ambientScale = 1.0f;
    float fogStart = 250.0f, fogEnd = 900.0f;
};

SetTint TintOf(EnvironmentSet set) {
    switch (set) {
        case EnvironmentSet::Industrial:  // smoke over the yard: a brown haze, closer fog
            return {{0.70f, 0.64f, 0.55f}, 0.4f, 0.95f, 0.95f, 1.0f, 210.0f, 860.0f};
        case EnvironmentSet::Waterside:  // clear air off the water, a sea-blue haze far out
            return {{0.62f, 0.82f, 0.92f}, 0.3f, 1.0f, 1.05f, 1.05f, 280.0f, 950.0f};
        case EnvironmentSet::Tunnel:  // under the vaults: dark, dusty, lit mostly by the lamps
            return {{0.18f, 0.17f, 0.16f}, 0.72f, 0.55f, 0.6f, 0.9f, 170.0f, 820.0f};
        case EnvironmentSet::City:
        case EnvironmentSet::Count:
            break;
    }
    return {};
}

SetTint Mix(const SetTint& a, const SetTint& b, float t) {
    return {Mathf::Lerp(a.haze, b.haze, t),
            Mathf::Lerp(a.hazeAmount, b.hazeAmount, t),
            Mathf::Lerp(a.skyScale, b.skyScale, t),
            Mathf::Lerp(a.lightScale, b.lightScale, t),
            Mathf::Lerp(a.ambientScale, b.ambientScale, t),
            Mathf::Lerp(a.fogStart, b.fogStart, t),
            Mathf::Lerp(a.fogEnd, b.fogEnd, t)};
}

WorldLook Apply(const WorldLook& sky, const SetTint& tint) {
    WorldLook w = sky;
    w.fogColor = Mathf::Lerp(sky.fogColor, tint.haze, tint.hazeAmount) * tint.skyScale;
    w.skyHorizon = Mathf::Lerp(sky.skyHorizon, tint.haze, tint.hazeAmount) * tint.skyScale;
    w.skyTop = sky.skyTop * tint.skyScale;
    w.lightColor = sky.lightColor * tint.lightScale;
    w.ambientColor = sky.ambientColor * tint.ambientScale;
    // The evening's own pull on the fog distances is kept on top of the set's.
    w.fogStart = tint.fogStart + (sky.fogStart - kDay.fogStart);
    w.fogEnd = tint.fogEnd + (sky.fogEnd - kDay.fogEnd);
    return w;
}

// Half the width of the blend from one set's tint to the next, either side of a stretch boundary.
constexpr float kTintBlendUnits = 240.0f;

}  // namespace

float EveningAmount(float distanceUnits) {
    if (!std::isfinite(distanceUnits) || distanceUnits <= 0.0f) return 0.0f;
    const double phase = std::fmod(static_cast<double>(distanceUnits), kSkyCycleUnits) / kSkyCycleUnits;
    return static_cast<float>(0.5 - 0.5 * std::cos(phase * 2.0 * 3.14159265358979323846));
}

WorldLook SkyAt(float distanceUnits) {
    const float e = EveningAmount(distanceUnits);
    WorldLook w;
    w.skyTop = Mathf::Lerp(kDay.skyTop, kEvening.skyTop, e);
    w.skyHorizon = Mathf::Lerp(kDay.skyHorizon, kEvening.skyHorizon, e);
    w.fogColor = Mathf::Lerp(kDay.fogColor, kEvening.fogColor, e);
    w.lightDirection = glm::normalize(Mathf::Lerp(kDay.lightDirection, kEvening.lightDirection, e));
    w.lightColor = Mathf::Lerp(kDay.lightColor, kEvening.lightColor, e);
    w.ambientColor = Mathf::Lerp(kDay.ambientColor, kEvening.ambientColor, e);
    w.fogStart = Mathf::Lerp(kDay.fogStart, kEvening.fogStart, e);
    w.fogEnd = Mathf::Lerp(kDay.fogEnd, kEvening.fogEnd, e);
    return w;
}

WorldLook Tinted(const WorldLook& sky, EnvironmentSet set) {
    return Apply(sky, TintOf(set));
}

WorldLook WorldLookAt(float worldZ, int runOffset) {
    if (!std::isfinite(worldZ)) worldZ = 0.0f;
    const WorldLook sky = SkyAt(worldZ);
    const float boundary = std::round(worldZ / kEnvironmentStretchUnits) * kEnvironmentStretchUnits;
    const float t =
        Mathf::SmoothStep(0.0f, 1.0f, (worldZ - (boundary - kTintBlendUnits)) / (2.0f * kTintBlendUnits));
    const SetTint before = TintOf(EnvironmentSetAt(boundary - 1.0f, runOffset));
    const SetTint after = TintOf(EnvironmentSetAt(boundary + 1.0f, runOffset));
    return Apply(sky, Mix(before, after, t));
}

/*
 * Copies the look computed for the runner's distance into the global render settings, once at
 * Awake and then after each frame's updates.
 */
#include "presentation/world_atmosphere.h"

#include "character/character.h"
#include "platform/rendering.h"
#include "presentation/world_look.h"
#include "track/randomizer_hold.h"

void WorldAtmosphere::Awake() {
    Apply(0.0f);
}

void WorldAtmosphere::LateUpdate() {
    const Character* c = Character::Instance();
    Apply(c ? c->z : 0.0f);
}

void WorldAtmosphere::Apply(float worldZ) {
    // The run's offset is read afresh on each call, so a new value shows at the next LateUpdate.
    const WorldLook w = WorldLookAt(worldZ, RandomizerHold::startIndex);
    RenderSettings::skyTop = w.skyTop;
    RenderSettings::skyHorizon = w.skyHorizon;
    RenderSettings::fogColor = w.fogColor;
    RenderSettings::fogStart = w.fogStart;
    RenderSettings::fogEnd = w.fogEnd;
    RenderSettings::lightDirection = w.lightDirection;
    RenderSettings::lightColor = w.lightColor;
    RenderSettings::ambientColor = w.ambientColor;
}

#pragma once
// Hands the renderer the sky, light and fog of the runner's place in the run each frame (see
// presentation/world_look.h). Only the environment values change: the staircases' and flights' fading of
// the sky (RenderSettings::skyStrength) stays theirs.
#include "platform/scene.h"

class WorldAtmosphere : public Component {
  public:
    void Awake() override;
    void LateUpdate() override;

    // Where the look is taken from: the runner's distance along the run, or 0 without a runner.
    void Apply(float worldZ);
};

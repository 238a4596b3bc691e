#pragma once
// Moves its node into one of the allowed lanes (local x -20, 0 or +20) each time its piece is laid.
#include "platform/scene.h"
#include "platform/scene_loader.h"

class SelectorOffset : public Component, public SceneLoadable {
  public:
    struct RandomOffsets {
        bool left = true;
        bool mid = true;
        bool right = true;
    };
    void LoadFields(const SceneFields& fields) override;
    void ChooseRandomOffset();

    RandomOffsets randomOffsets;
};

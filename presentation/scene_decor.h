#pragma once
// Rails and sleepers along a stretch of ground, built once when the stretch is loaded (decoration only:
// nothing here collides).
#include "platform/scene.h"
#include "platform/scene_loader.h"

class RailDecor : public Component, public SceneLoadable {
  public:
    void LoadFields(const SceneFields& fields) override;
    void Awake() override;

    float length = 400.0f;
    float sleeperSpacing = 10.0f;
    int lanes = 3;
    float laneSpacing = 20.0f;
    float railGauge = 8.0f;
    Vector4 railColor{0.55f, 0.56f, 0.6f, 1.0f};
    Vector4 sleeperColor{0.42f, 0.29f, 0.2f, 1.0f};
    Vector4 ballastColor{0.50f, 0.47f, 0.44f, 1.0f};
};

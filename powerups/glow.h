#pragma once
// The halo around a pickup: a see-through shape that breathes slowly, so that a power-up reads from far
// down the track as something to take rather than something to dodge. Its pickup hides it with the model.
#include "platform/scene.h"
#include "platform/scene_loader.h"

class MeshRenderer;

class Glow : public Component, public SceneLoadable {
  public:
    void LoadFields(const SceneFields& fields) override;
    void Awake() override;
    void Update() override;

    [[nodiscard]] MeshRenderer* Renderer() const { return renderer_; }

    float pulseSpeed = 4.0f;    // radians per second of game time
    float pulseAmount = 0.12f;  // fraction of the halo's size it grows and shrinks by

  private:
    MeshRenderer* renderer_ = nullptr;
    Vector3 baseSize_{1.0f};
};

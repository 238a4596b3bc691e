#pragma once
// Spins a coin or pickup model about the world up axis; all rotators turn at one rate with a phase that
// advances along the track, so that rows of coins show a travelling wave. The coin pool turns the
// enabled ones each frame.
#include "platform/scene.h"
#include "platform/scene_loader.h"

class PickupRotate : public Component, public SceneLoadable {
  public:
    void LoadFields(const SceneFields& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    Transform* target = nullptr;
    float speed = 180.0f;      // degrees per second
    float rotatePhase = 0.9f;  // degrees per unit of z
    float z = 0.0f;            // world z at activation
    [[nodiscard]] float Z() const { return z; }

    void OnActivate();
    void PhasedRotate();

  private:
    std::string targetPath_;
    // The model's own turn (a coin stands on its edge); the spin is applied on top of it.
    Quaternion baseRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool listed_ = false;
};

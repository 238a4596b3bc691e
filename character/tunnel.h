#pragma once
// The trigger volume of a tunnel or a staircase: tells the running state when the character enters and
// leaves, and fades the environment on staircases.
#include "platform/scene.h"
#include "platform/scene_loader.h"

class Tunnel : public Component, public SceneLoadable {
  public:
    enum class TunnelType { Tunnel = 0, Upstair = 1, Downstair = 2, None = 3 };
    void LoadFields(const SceneFields& fields) override;
    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    [[nodiscard]] float GetYFromZ(float z) const;
    [[nodiscard]] float GetDeltaY(float deltaZ) const { return slope * deltaZ; }
    [[nodiscard]] float GetEndY() const;

    TunnelType type = TunnelType::Tunnel;
    float tunnelLength = 0.0f;
    float slope = 0.0f;
    Transform* start = nullptr;
    Transform* end = nullptr;
    Transform* fadeInOut = nullptr;
    float fadeDistance = 0.0f;
    float startZ = 0.0f;
    bool inTunnel = false;

  private:
    Routine Fade(float from, float to, float distance);
};

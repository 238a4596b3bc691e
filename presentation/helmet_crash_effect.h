#pragma once
// The board breaking: a handful of board-coloured shards thrown out around the runner, falling and
// spinning for a moment. Shown by the helmet when it absorbs a crash; the directions are fixed, so the
// effect draws nothing from the run's random source.
#include <array>

#include "platform/scene.h"
#include "platform/scene_loader.h"

class MeshRenderer;

class HelmetCrashEffect : public Component, public SceneLoadable {
  public:
    static constexpr int kShards = 10;

    void LoadFields(const SceneFields& fields) override;
    void Awake() override;
    void LateUpdate() override;
    // Throws the shards out again from the runner's feet.
    void Play();

    float duration = 0.9f;  // seconds
    float speed = 40.0f;    // units per second outwards
    float gravity = 90.0f;  // units per second squared
    Vector4 color{0.2f, 0.75f, 1.0f, 1.0f};
    [[nodiscard]] float elapsed() const { return elapsed_; }

  private:
    struct Shard {
        Transform* transform = nullptr;
        Vector3 velocity{0.0f};
    };
    std::array<Shard, kShards> shards_{};
    float elapsed_ = 0.0f;
};

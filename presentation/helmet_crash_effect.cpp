/*
 * Throws a ring of shards out around the runner when the board breaks. Awake builds them once,
 * Play rewinds the shared timer and gives each a start pose and velocity, and LateUpdate moves,
 * spins and shrinks them until the timer reaches duration. Awake must come before Play, which uses
 * the transforms stored there.
 */
#include "presentation/helmet_crash_effect.h"

#include <cmath>
#include <string>

#include "platform/rendering.h"
#include "platform/time.h"
#include "presentation/run_effects.h"

void HelmetCrashEffect::LoadFields(const SceneFields& f) {
    f.Read("duration", duration);
    f.Read("speed", speed);
    f.Read("gravity", gravity);
    f.Read("color", color);
}

void HelmetCrashEffect::Awake() {
    // The shards are made once with the scene; playing only moves them.
    for (int i = 0; i < kShards; ++i) {
        GameObject& shard = scene().CreateObject("Shard" + std::to_string(i), &transform());
        auto& renderer = shard.AddComponent<MeshRenderer>();
        const float s = 0.8f + 0.25f * static_cast<float>(i % 3);
        renderer.size = Vector3(s * 2.2f, s * 0.5f, s * 1.4f);
        renderer.color = color;
        shards_[static_cast<size_t>(i)].transform = &shard.transform();
    }
    // A timer already at duration means idle, so LateUpdate does nothing until Play sets it to
    // zero.
    elapsed_ = duration;
}

void HelmetCrashEffect::Play() {
    elapsed_ = 0.0f;
    if (RunEffects* effects = RunEffects::Instance())
        effects->BoardBroke(transform().position() + Vector3(0.0f, 1.0f, 0.0f), color);
    for (int i = 0; i < kShards; ++i) {
        Shard& s = shards_[static_cast<size_t>(i)];
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(kShards);
        const float rise = 0.6f + 0.4f * static_cast<float>(i % 2);
        // Ten shards leave 36 degrees apart; the added 0.5 pushes the ring forward, so the z
        // factor runs from about -0.07 to 1.07.
        s.velocity = Vector3(std::cos(angle), rise, std::sin(angle) * 0.6f + 0.5f) * speed;
        s.transform->localPosition = Vector3(0.0f, 1.0f, 0.0f);
        s.transform->localRotation = Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
        s.transform->localScale = Vector3(1.0f);
    }
}

void HelmetCrashEffect::LateUpdate() {
    if (elapsed_ >= duration) return;
    const float dt = Time::deltaTime();
    elapsed_ += dt;
    // The step that passes duration still runs, and the clamp makes its scale exactly zero, which
    // hides the shards.
    const float shrink = std::max(0.0f, 1.0f - elapsed_ / duration);
    for (int i = 0; i < kShards; ++i) {
        Shard& s = shards_[static_cast<size_t>(i)];
        s.velocity.y -= gravity * dt;
        s.transform->localPosition += s.velocity * dt;
        s.transform->localRotation =
            EulerDegrees(elapsed_ * (300.0f + 40.0f * static_cast<float>(i)), elapsed_ * 200.0f, 0.0f);
        s.transform->localScale = Vector3(shrink);
    }
}

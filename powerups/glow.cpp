#include "powerups/glow.h"

#include <cmath>

#include "platform/rendering.h"
#include "platform/time.h"

void Glow::LoadFields(const SceneFields& f) {
    f.Read("pulseSpeed", pulseSpeed);
    f.Read("pulseAmount", pulseAmount);
}

void Glow::Awake() {
    renderer_ = GetComponent<MeshRenderer>();
    if (renderer_) baseSize_ = renderer_->size;
}

void Glow::Update() {
    if (!renderer_) return;
    // Game time, so that a paused run's halos stand still with everything else.
    renderer_->size = baseSize_ * (1.0f + pulseAmount * std::sin(Time::time() * pulseSpeed));
}

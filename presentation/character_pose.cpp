#include "presentation/character_pose.h"

#include <cmath>

#include "core/game.h"
#include "platform/animation.h"
#include "platform/log.h"
#include "platform/time.h"

void CharacterPose::Start() {
    animation_ = GetComponent<Animation>();
    body_ = transform().Find("Body");
    if (!body_) return LogFail("CharacterPose: '" + gameObject().name + "' has no Body");
    legL_ = body_->Find("LegL");
    legR_ = body_->Find("LegR");
    armL_ = body_->Find("ArmL");
    armR_ = body_->Find("ArmR");
}

void CharacterPose::LateUpdate() {
    if (!animation_ || !body_) return;  // a model without a Body is logged at Start
    auto playing = [this](const char* clip) {
        const AnimationState* s = animation_->GetState(clip);
        return s && s->enabled && s->weight > 0.5f;
    };
    const Game* game = Game::Instance();
    const float speedScale =
        game && game->speed.min > 0.0f ? std::max(game->currentSpeed / game->speed.min, 0.6f) : 1.0f;
    float legSwing = 0.0f, armSwing = 0.0f, bodyPitch = 0.0f, squash = 1.0f, bob = 0.0f;
    if (playing("roll")) {
        squash = 0.5f;
        bodyPitch = 25.0f;
        legSwing = 70.0f;
        armSwing = -60.0f;
        phase_ = 0.0f;
    } else if (playing("jump")) {
        legSwing = 35.0f;
        armSwing = -50.0f;
        bodyPitch = 8.0f;
    } else if (playing("run") || playing("introRun") || playing("stumble")) {
        phase_ += Time::deltaTime() * 11.0f * speedScale;
        const float s = std::sin(phase_);
        legSwing = 40.0f * s;
        armSwing = -45.0f * s;
        bodyPitch = 10.0f + (playing("stumble") ? 20.0f * std::sin(phase_ * 2.0f) : 0.0f);
        bob = 0.35f * std::abs(std::cos(phase_));
    } else {
        phase_ += Time::deltaTime() * 2.0f;
        bob = 0.12f * std::sin(phase_);
        armSwing = 4.0f * std::sin(phase_);
    }
    body_->localPosition = Vector3(0.0f, bob, 0.0f);
    body_->localRotation = EulerDegrees(bodyPitch, 0.0f, 0.0f);
    body_->localScale = Vector3(1.0f, squash, 1.0f);
    if (legL_) legL_->localRotation = EulerDegrees(legSwing, 0.0f, 0.0f);
    if (legR_) legR_->localRotation = EulerDegrees(-legSwing, 0.0f, 0.0f);
    if (armL_) armL_->localRotation = EulerDegrees(armSwing, 0.0f, 0.0f);
    if (armR_) armR_->localRotation = EulerDegrees(-armSwing, 0.0f, 0.0f);
    // The coin magnet is held up and out to the side, above the runner's head, where the camera behind
    // sees it; the arm's run swing is dropped meanwhile.
    if (armR_ && playing("hold_magnet")) armR_->localRotation = EulerDegrees(-150.0f, 0.0f, 25.0f);
}

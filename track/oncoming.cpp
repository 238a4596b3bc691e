/*
 * Places a moving model each frame: offset from its anchor while closing in, shifted by the run's
 * speed on auto-pilot.
 */
#include "track/oncoming.h"

#include "character/character.h"
#include "core/game.h"
#include "platform/time.h"

float Oncoming::CharacterZ() {
    const Character* c = Character::Instance();
    return c ? c->transform().position().z : 0.0f;
}

// With the anchor at 300, the character at 200 and speed 0.5 this gives 50, so the model stands at
// 350.
float Oncoming::ApproachOffset() const {
    return (transform().position().z - CharacterZ()) * speed;
}

void Oncoming::MoveModel(Transform& model) {
    if (!autoPilot) {
        model.SetPosition(transform().TransformPoint(Vector3(0.0f, 0.0f, ApproachOffset())));
    } else {
        const float currentSpeed = game_ ? game_->currentSpeed : 0.0f;
        model.Translate(-(Vec3::forward * (Time::deltaTime() * currentSpeed * speed)));
    }
}

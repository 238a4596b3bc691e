#include "track/moving_coin.h"

#include <algorithm>

#include "character/character.h"
#include "core/game.h"
#include "platform/collider.h"
#include "platform/log.h"
#include "platform/time.h"
#include "track/track_object.h"

MovingCoin::~MovingCoin() {
    std::erase(activecoins, this);
}

void MovingCoin::LoadFields(const SceneFields& f) {
    f.Read("speed", speed);
}

float MovingCoin::CharacterZ() {
    const Character* c = Character::Instance();
    return c ? c->transform().position().z : 0.0f;
}

void MovingCoin::Awake() {
    originePos = transform().localPosition;
    game_ = Game::Instance();
    if (activecoins.capacity() < 32) activecoins.reserve(32);
    if (transform().childCount() == 0) {
        Log::Error("No coin child");
        SetEnabled(false);
        return;
    }
    coin = transform().GetChild(0);
    coin->localPosition = Vector3(0.0f, -200.0f, 0.0f);
    SetEnabled(false);
    TrackObject& hooks = TrackObject::On(gameObject());
    hooks.OnActivate.Subscribe([this] { OnActivate(); });
    hooks.OnDeactivate.Subscribe([this] { OnDeactivate(); });
}

void MovingCoin::OnActivate() {
    if (!coin) return;
    if (std::find(activecoins.begin(), activecoins.end(), this) == activecoins.end())
        activecoins.push_back(this);
    SetEnabled(true);
    autoPilot = false;
    transform().localPosition = originePos;
    coin->localPosition = Vector3(0.0f, 0.0f, (transform().position().z - CharacterZ()) * speed);
}

void MovingCoin::OnDeactivate() {
    std::erase(activecoins, this);
    SetEnabled(false);
}

void MovingCoin::Update() {
    if (!coin) return;
    if (!autoPilot) {
        const float d = transform().position().z - CharacterZ();
        coin->SetPosition(transform().TransformPoint(Vector3(0.0f, 0.0f, d * speed)));
    } else {
        const float currentSpeed = game_ ? game_->currentSpeed : 0.0f;
        coin->Translate(-(Vec3::forward * (Time::deltaTime() * currentSpeed * speed)));
    }
}

void MovingCoin::ActivateAutoPilot() {
    const float z = CharacterZ();
    for (MovingCoin* m : activecoins) {
        const Collider* c = m->coin ? m->coin->gameObject.GetComponent<Collider>() : nullptr;
        const float at = c ? c->transform().position().z : m->transform().position().z;
        if (at - z < autoPilotActivationDistance) m->autoPilot = true;
    }
}

/*
 * Drives a child coin relative to its anchor node, using the movement inherited from Oncoming.
 * Awake parks the child and disables updates; the track object's hooks then start and stop the
 * approach through the shared activecoins list.
 */
#include "track/moving_coin.h"

#include <algorithm>

#include "core/game.h"
#include "platform/collider.h"
#include "platform/log.h"
#include "track/track_object.h"

MovingCoin::~MovingCoin() {
    // The static list outlives this component, so its pointer must not stay behind.
    std::erase(activecoins, this);
}

void MovingCoin::LoadFields(const SceneFields& f) {
    f.Read("speed", speed);
}

void MovingCoin::Awake() {
    originePos = transform().localPosition;
    game_ = Game::Instance();
    if (activecoins.capacity() < 32) activecoins.reserve(32);
    if (transform().childCount() == 0) {
        Log::Error("No coin child");
        SetEnabled(false);
        // Returns before subscribing, so a node without a child never reacts to its track object.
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
    StartOncoming(activecoins);
    // The anchor goes back to its loaded position first, as the coin's offset is local to it.
    transform().localPosition = originePos;
    coin->localPosition = Vector3(0.0f, 0.0f, ApproachOffset());
}

void MovingCoin::OnDeactivate() {
    StopOncoming(activecoins);
}

void MovingCoin::Update() {
    if (!coin) return;
    MoveModel(*coin);
}

void MovingCoin::ActivateAutoPilot() {
    // Measured where the coin's collider is: the coin may already be well ahead of its anchor.
    StartAutoPilot(activecoins, autoPilotActivationDistance, [](const MovingCoin& m) {
        const Collider* c = m.coin ? m.coin->gameObject.GetComponent<Collider>() : nullptr;
        return c ? c->transform().position().z : m.transform().position().z;
    });
}

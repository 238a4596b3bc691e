#include "track/moving_train.h"

#include <algorithm>

#include "character/character.h"
#include "core/game.h"
#include "platform/collider.h"
#include "platform/log.h"
#include "platform/time.h"
#include "track/track_object.h"

MovingTrain::~MovingTrain() {
    std::erase(activeTrains, this);
}

void MovingTrain::LoadFields(const SceneFields& f) {
    f.Read("speed", speed);
    f.Read("trainCount", trainCount);
}

float MovingTrain::CharacterZ() {
    const Character* c = Character::Instance();
    return c ? c->transform().position().z : 0.0f;
}

void MovingTrain::Awake() {
    game_ = Game::Instance();
    if (activeTrains.capacity() < 32) activeTrains.reserve(32);
    if (transform().childCount() == 0) {
        Log::Error("No train child");
        SetEnabled(false);
        return;
    }
    train = transform().GetChild(0);
    train->localPosition = Vector3(0.0f, -200.0f, 0.0f);
    // The anchor's box stands for the moving train: the train and the character close in on each other,
    // so the box covers the stretch where they meet.
    trainCollider = GetComponent<BoxCollider>();
    if (trainCollider) {
        trainCollider->size.z = trainCollider->size.z / (speed + 1.0f);
        trainCollider->center = Vector3(0.0f, 15.2f, (trainCount * 30.0f + 1.0f) / (speed + 1.0f));
    }
    SetEnabled(false);
    if (auto* hooks = GetComponent<TrackObject>()) {
        hooks->OnActivate.Subscribe([this] { OnActivate(); });
        hooks->OnDeactivate.Subscribe([this] { OnDeactivate(); });
    } else {
        Log::Error("MovingTrain '" + gameObject().name + "' has no TrackObject");
    }
}

void MovingTrain::OnActivate() {
    if (!train) return;
    if (std::find(activeTrains.begin(), activeTrains.end(), this) == activeTrains.end())
        activeTrains.push_back(this);
    SetEnabled(true);
    autoPilot = false;
    const float d = transform().position().z - CharacterZ();
    train->localPosition = Vector3(0.0f, 0.0f, d * speed);
}

void MovingTrain::OnDeactivate() {
    std::erase(activeTrains, this);
    SetEnabled(false);
    if (train) train->localPosition = Vector3(0.0f, -100.0f, 0.0f);
}

void MovingTrain::Update() {
    if (!train) return;
    if (!autoPilot) {
        const float d = transform().position().z - CharacterZ();
        train->SetPosition(transform().TransformPoint(Vector3(0.0f, 0.0f, d * speed)));
    } else {
        const float currentSpeed = game_ ? game_->currentSpeed : 0.0f;
        train->Translate(-(Vec3::forward * (Time::deltaTime() * currentSpeed * speed)));
    }
}

void MovingTrain::ActivateAutoPilot() {
    const float z = CharacterZ();
    for (MovingTrain* t : activeTrains) {
        const float front =
            t->trainCollider ? t->trainCollider->bounds().min().z : t->transform().position().z;
        if (front - z < autoPilotActivationDistance) t->autoPilot = true;
    }
}

#include "track/moving_train.h"

#include <algorithm>

#include "core/game.h"
#include "platform/collider.h"
#include "platform/log.h"
#include "track/track_object.h"

MovingTrain::~MovingTrain() {
    std::erase(activeTrains, this);
}

void MovingTrain::LoadFields(const SceneFields& f) {
    f.Read("speed", speed);
    f.Read("trainCount", trainCount);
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
    StartOncoming(activeTrains);
    train->localPosition = Vector3(0.0f, 0.0f, ApproachOffset());
}

void MovingTrain::OnDeactivate() {
    StopOncoming(activeTrains);
    if (train) train->localPosition = Vector3(0.0f, -100.0f, 0.0f);
}

void MovingTrain::Update() {
    if (!train) return;
    MoveModel(*train);
}

void MovingTrain::ActivateAutoPilot() {
    // Measured at the front of the box that stands for the train.
    StartAutoPilot(activeTrains, autoPilotActivationDistance, [](const MovingTrain& t) {
        return t.trainCollider ? t.trainCollider->bounds().min().z : t.transform().position().z;
    });
}

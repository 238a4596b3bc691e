/*
 * Moves a train model towards the character while its track piece is live, and lends it one of a
 * few shared looping sources for the pass-by sound. Awake relies on the loaded fields, readies the
 * model and its box and leaves the component disabled; the TrackObject hooks then switch it on and
 * off. In between, Update moves the model and starts or stops the sound by distance.
 */
#include "track/moving_train.h"

#include <algorithm>

#include "core/game.h"
#include "platform/collider.h"
#include "platform/log.h"
#include "platform/random.h"
#include "track/track_object.h"

// The live list and the source owners are shared raw pointers, so a train must leave both before
// it goes; otherwise ActivateAutoPilot would follow a dead pointer and a source would stay taken.
MovingTrain::~MovingTrain() {
    std::erase(activeTrains, this);
    StopPassSound();
}

void MovingTrain::LoadFields(const SceneFields& f) {
    f.Read("speed", speed);
    f.Read("trainCount", trainCount);
    f.Read("trianPassClip", trianPassClip);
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
    if (pass_.sources.empty()) {
        pass_.owners.assign(kPassSources, nullptr);
        for (int i = 0; i < kPassSources; ++i) {
            pass_.sources.push_back(std::make_unique<AudioSource>());
            pass_.sources.back()->loop = true;
        }
    }
    // The anchor's box stands for the moving train: the train and the character close in on each other,
    // so the box covers the stretch where they meet.
    trainCollider = GetComponent<BoxCollider>();
    if (trainCollider) {
        // With speed 1 and trainCount 3 the length halves and the centre lands at 91 / 2 = 45.5.
        // The size is divided in place, so a second run would shrink it again.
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
    startSound = true;
}

void MovingTrain::OnDeactivate() {
    StopPassSound();
    startSound = false;
    StopOncoming(activeTrains);
    if (train) train->localPosition = Vector3(0.0f, -100.0f, 0.0f);
}

void MovingTrain::StartPassSound() {
    const float pitch = CosmeticRandom::Range(0.6f, 0.9f);
    const float volume = CosmeticRandom::Range(0.1f, 0.6f);
    // When all sources are taken the train stays silent for this laying, because Update clears
    // startSound either way.
    for (std::size_t i = 0; i < pass_.sources.size(); ++i) {
        if (pass_.owners[i]) continue;
        pass_.owners[i] = this;
        trainPassSource_ = pass_.sources[i].get();
        trainPassSource_->clip = Audio::FindClip(trianPassClip);
        trainPassSource_->SetPitch(pitch);
        trainPassSource_->SetVolume(volume);
        trainPassSource_->Play();
        return;
    }
}

void MovingTrain::StopPassSound() {
    if (!trainPassSource_) return;
    trainPassSource_->Stop();
    for (std::size_t i = 0; i < pass_.owners.size(); ++i)
        if (pass_.owners[i] == this) pass_.owners[i] = nullptr;
    trainPassSource_ = nullptr;
}

void MovingTrain::Update() {
    if (!train) return;
    MoveModel(*train);
    const float d = train->position().z - CharacterZ();
    if (startSound && d < 130.0f) {
        StartPassSound();
        startSound = false;
    }
    if (d < -230.0f) StopPassSound();
}

// Trains already behind the character qualify too, since their difference is negative.
void MovingTrain::ActivateAutoPilot() {
    // Measured at the front of the box that stands for the train.
    StartAutoPilot(activeTrains, autoPilotActivationDistance, [](const MovingTrain& t) {
        return t.trainCollider ? t.trainCollider->bounds().min().z : t.transform().position().z;
    });
}

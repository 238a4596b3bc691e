#pragma once
// A train that drives towards the character: while its piece is live the train model closes in so that
// it reaches its anchor exactly when the character does; after the character dies, trains close ahead
// drive on by themselves.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/scene_loader.h"
#include "platform/session_state.h"
#include "track/oncoming.h"

class BoxCollider;

class MovingTrain : public Oncoming, public SceneLoadable {
  public:
    ~MovingTrain() override;
    void LoadFields(const SceneFields& fields) override;
    void Awake() override;
    void Update() override;

    static inline SessionStatic<std::vector<MovingTrain*>> activeTrains;
    static inline SessionStatic<float> autoPilotActivationDistance = 200.0f;
    static void ActivateAutoPilot();

    float trainCount = 3.0f;
    Transform* train = nullptr;
    BoxCollider* trainCollider = nullptr;

    // The pass-by rumble, started once the train is close (at a random pitch and volume) and stopped once
    // it is well behind. Trains share a few sources: only the nearest handful are ever heard at once. A
    // pause silences it with the rest of the sound.
    std::string trianPassClip = "train_pass";
    bool startSound = false;
    [[nodiscard]] AudioSource* trainPassSource() const { return trainPassSource_; }
    static constexpr int kPassSources = 4;

    void OnActivate();
    void OnDeactivate();

  private:
    void StartPassSound();
    void StopPassSound();
    struct PassSources {
        PassSources() = default;
        PassSources(const PassSources&) = delete;
        PassSources& operator=(const PassSources&) = delete;
        PassSources(PassSources&&) = default;
        PassSources& operator=(PassSources&&) = default;
        std::vector<std::unique_ptr<AudioSource>> sources;
        std::vector<MovingTrain*> owners;
    };
    static inline SessionStatic<PassSources> pass_;
    AudioSource* trainPassSource_ = nullptr;
};

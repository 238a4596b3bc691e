#pragma once
// A train that drives towards the character: while its piece is live the train model closes in so that
// it reaches its anchor exactly when the character does; after the character dies, trains close ahead
// drive on by themselves.
#include <vector>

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

    void OnActivate();
    void OnDeactivate();
};

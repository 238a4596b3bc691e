#pragma once
// A coin that flies towards the character along its lane while its piece is live, reaching its anchor
// when the character does.
#include <vector>

#include "platform/scene_loader.h"
#include "platform/session_state.h"
#include "track/oncoming.h"

class MovingCoin : public Oncoming, public SceneLoadable {
  public:
    ~MovingCoin() override;
    void LoadFields(const SceneFields& fields) override;
    void Awake() override;
    void Update() override;

    static inline SessionStatic<std::vector<MovingCoin*>> activecoins;
    static inline SessionStatic<float> autoPilotActivationDistance = 200.0f;
    static void ActivateAutoPilot();

    Vector3 originePos{0.0f};
    Transform* coin = nullptr;

    void OnActivate();
    void OnDeactivate();
};

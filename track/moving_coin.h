#pragma once
// A coin that flies towards the character along its lane while its piece is live, reaching its anchor
// when the character does.
#include <vector>

#include "platform/scene.h"
#include "platform/scene_loader.h"
#include "platform/session_state.h"

class Game;

class MovingCoin : public Component, public SceneLoadable {
  public:
    ~MovingCoin() override;
    void LoadFields(const SceneFields& fields) override;
    void Awake() override;
    void Update() override;

    static inline SessionStatic<std::vector<MovingCoin*>> activecoins;
    static inline SessionStatic<float> autoPilotActivationDistance = 200.0f;
    static void ActivateAutoPilot();

    bool autoPilot = false;
    Vector3 originePos{0.0f};
    Transform* coin = nullptr;
    float speed = 1.0f;

    void OnActivate();
    void OnDeactivate();

  private:
    [[nodiscard]] static float CharacterZ();
    Game* game_ = nullptr;
};

#pragma once
// A button that starts a run: from the main menu (StartNewRun) or from the game-over screen
// (`gameOverScreen`: save-me is reset before the run starts rather than after).
#include "platform/scene.h"
#include "platform/scene_loader.h"

class UIButtonGame : public Component, public SceneLoadable {
  public:
    enum class GameMessage { _notSet, StartNewRun, RestartFromPause };

    GameMessage messageType = GameMessage::StartNewRun;
    bool gameOverScreen = false;

    void LoadFields(const SceneFields& fields) override;
    void Awake() override;
    void Send();
};

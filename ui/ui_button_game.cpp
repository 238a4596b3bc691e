#include "ui/ui_button_game.h"

#include <string>

#include "core/game.h"
#include "core/save_me_manager.h"
#include "platform/log.h"
#include "platform/ui/ui_button.h"
#include "ui/ui_screen_controller.h"

void UIButtonGame::LoadFields(const SceneFields& f) {
    std::string type;
    if (f.Read("messageType", type))
        messageType = type == "StartNewRun"        ? GameMessage::StartNewRun
                      : type == "RestartFromPause" ? GameMessage::RestartFromPause
                                                   : GameMessage::_notSet;
    f.Read("gameOverScreen", gameOverScreen);
}

void UIButtonGame::Awake() {
    if (UIButton* button = GetComponent<UIButton>()) button->OnClick.Subscribe([this] { Send(); });
}

void UIButtonGame::Send() {
    if (messageType != GameMessage::StartNewRun) return;
    UIScreenController* ui = UIScreenController::Instance();
    if (!ui) return LogFail("UIButtonGame: the scene has no UIScreenController");
    Game* game = Game::Instance();
    if (!game) {
        ui->PushScreen("GameoverUI");
        return;
    }
    // A run already under way (a second tap in the same frame) is not restarted. The flag rather than the
    // phase: it turns false only once the top menu routine has staged the menu, and a run started before
    // that would skip the staging.
    if (game->IsInGame.Value()) return;
    if (gameOverScreen) SaveMeManager::ResetSaveMeForNewRun();
    game->StartNewRun(false);
    ui->PushScreen("IngameUI");
    if (!gameOverScreen) SaveMeManager::ResetSaveMeForNewRun();
}

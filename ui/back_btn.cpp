#include "ui/back_btn.h"

#include "core/game.h"
#include "core/revive.h"
#include "core/save_me_manager.h"
#include "platform/log.h"
#include "ui/ui_screen_controller.h"

namespace {
constexpr const char* kNames[] = {"PushScreen", "SwitchScreen", "BackToPrevious", "QueuePopup",
                                  "ClosePopup", "ExitGame",     "SaveMePopup",    "NotEnoughCurrency"};
}

const char* BackBtn::MessageName(ScreenChangeType type) {
    static constexpr const char* kMessages[] = {
        "PushScreen", "SwitchScreen", "BackToPrevious", "QueuePopup",
        "ClosePopup", "ExitGame",     "CloseSaveMe",    "CloseNotEnoughCurrency"};
    return kMessages[static_cast<int>(type)];
}

bool BackBtn::ParseType(const std::string& name, ScreenChangeType& out) {
    for (int i = 0; i < 8; ++i)
        if (name == kNames[i]) {
            out = static_cast<ScreenChangeType>(i);
            return true;
        }
    return false;
}

void BackBtn::LoadFields(const SceneFields& f) {
    std::string type;
    if (f.Read("screenChangeType", type) && !ParseType(type, screenChangeType))
        Log::Error(f.context() + ": unknown screenChangeType '" + type + "'");
    f.Read("ScreenNameToOpen", ScreenNameToOpen);
}

bool BackBtn::Send() {
    UIScreenController* ui = UIScreenController::Instance();
    if (!ui || !isActiveAndEnabled() || ui->GetCurrentPopupName() == "CelebrationPopup") return false;
    switch (screenChangeType) {
        case ScreenChangeType::SaveMePopup:
            ui->ClosePopup();
            if (Revive* revive = Revive::Instance()) revive->SendSkipRevive();
            SaveMeManager::_numberOfUsedKeysInCurrentRun = 2;
            return true;
        case ScreenChangeType::NotEnoughCurrency:
            ui->ClosePopup();
            if (Game* game = Game::Instance(); game && game->IsInGame.Value()) {
                SaveMeManager::IS_PURCHASE_MADE_FROM_INGAME = false;
                SaveMeManager::IS_PURCHASE_RUNNING_INGAME = false;
                if (Revive* revive = Revive::Instance()) revive->SendSkipRevive();
                SaveMeManager::_numberOfUsedKeysInCurrentRun = 2;
            }
            return true;
        case ScreenChangeType::PushScreen:
            ui->PushScreen(ScreenNameToOpen);
            return true;
        case ScreenChangeType::SwitchScreen:
            ui->SwitchScreen(ScreenNameToOpen);
            return true;
        case ScreenChangeType::BackToPrevious:
            ui->BackToPrevious();
            return true;
        case ScreenChangeType::QueuePopup:
            ui->QueuePopup(ScreenNameToOpen);
            return true;
        case ScreenChangeType::ClosePopup:
            ui->ClosePopup();
            return true;
        case ScreenChangeType::ExitGame:
            // Nothing answers the exit message: the back key on the main screen stays there.
            return false;
    }
    return false;
}

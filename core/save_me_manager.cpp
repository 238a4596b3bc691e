#include "core/save_me_manager.h"

#include "core/game.h"
#include "core/revive.h"
#include "platform/log.h"
#include "profile/player_info.h"
#include "progression/tasks_manager.h"
#include "ui/ingame_screen.h"
#include "ui/ui_screen_controller.h"

void SaveMeManager::IncrementNumberOfUsedKeys() {
    _numberOfUsedKeysInCurrentRun = _numberOfUsedKeysInCurrentRun < 1 ? 2 : _numberOfUsedKeysInCurrentRun * 2;
}

void SaveMeManager::Reset() {
    _numberOfUsedKeysInCurrentRun = 1;
    IS_PURCHASE_MADE_FROM_INGAME = false;
    IS_PURCHASE_RUNNING_INGAME = false;
}

void SaveMeManager::SkipReviveIfPurchaseFailed() {
    UIScreenController* ui = UIScreenController::Instance();
    if (!ui) {
        Log::Warning("SaveMeManager: UIScreenController instance null");
        return;
    }
    if (ui->GetTopScreenName() != "IngameUI" || !IS_PURCHASE_MADE_FROM_INGAME) return;
    IS_PURCHASE_MADE_FROM_INGAME = false;
    IS_PURCHASE_RUNNING_INGAME = false;
    Revive* revive = Revive::Instance();
    Game* game = Game::Instance();
    if (revive && game)
        revive->StartCoroutine(game->SkipRevive());
    else
        Log::Warning("SaveMeManager: reviveInstance is null");
}

void SaveMeManager::SendReviveIfPurchaseSucceeded() {
    UIScreenController* ui = UIScreenController::Instance();
    if (!ui) {
        Log::Warning("SaveMeManager: UIScreenController instance null");
        return;
    }
    if (ui->GetTopScreenName() != "IngameUI" || !IS_PURCHASE_MADE_FROM_INGAME) return;
    PlayerInfo& profile = PlayerInfo::Instance();
    const int price = GetNumberOfKeysToSaveMe();
    if (profile.GetAmountOfKeys() < price) return;
    profile.SetAmountOfKeys(profile.GetAmountOfKeys() - price);
    TasksManager::Instance().PlayerDidThis(TaskTarget::SpendKeys, price, -1);
    IS_PURCHASE_MADE_FROM_INGAME = false;
    IS_PURCHASE_RUNNING_INGAME = false;
    Revive* revive = Revive::Instance();
    if (!revive) {
        Log::Warning("SaveMeManager: reviveInstance is null");
        return;
    }
    revive->SendRevive();
    IncrementNumberOfUsedKeys();
    if (auto* ingame = dynamic_cast<IngameScreen*>(ui->GetScreenFromCache("IngameUI")))
        ingame->SetPauseButtonVisibility(true);
}

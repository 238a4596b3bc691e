/*
 * Settles what happens to a revive once the key purchase opened from a run succeeds or fails. Both
 * outcomes act only while the in-run screen is on top and the purchase flag is set, and clearing
 * that flag makes a repeated call do nothing.
 */
#include "core/save_me_manager.h"

#include "core/game.h"
#include "core/revive.h"
#include "core/run_screens.h"
#include "platform/log.h"
#include "profile/player_info.h"
#include "progression/tasks_manager.h"

void SaveMeManager::IncrementNumberOfUsedKeys() {
    // Doubling alone would keep a price of 0 at 0, so values below 1 jump to 2.
    _numberOfUsedKeysInCurrentRun = _numberOfUsedKeysInCurrentRun < 1 ? 2 : _numberOfUsedKeysInCurrentRun * 2;
}

void SaveMeManager::Reset() {
    _numberOfUsedKeysInCurrentRun = 1;
    IS_PURCHASE_MADE_FROM_INGAME = false;
    IS_PURCHASE_RUNNING_INGAME = false;
}

void SaveMeManager::SkipReviveIfPurchaseFailed() {
    RunScreens* screens = RunScreens::Find();
    if (!screens) {
        Log::Warning("SaveMeManager: UIScreenController instance null");
        return;
    }
    if (!screens->IsRunScreenOnTop() || !IS_PURCHASE_MADE_FROM_INGAME) return;
    IS_PURCHASE_MADE_FROM_INGAME = false;
    IS_PURCHASE_RUNNING_INGAME = false;
    Revive* revive = Revive::Instance();
    Game* game = Game::Instance();
    // Both objects are needed: the game supplies the skip coroutine and the revive component runs
    // it.
    if (revive && game)
        revive->StartCoroutine(game->SkipRevive());
    else
        Log::Warning("SaveMeManager: reviveInstance is null");
}

void SaveMeManager::SendReviveIfPurchaseSucceeded() {
    RunScreens* screens = RunScreens::Find();
    if (!screens) {
        Log::Warning("SaveMeManager: UIScreenController instance null");
        return;
    }
    if (!screens->IsRunScreenOnTop() || !IS_PURCHASE_MADE_FROM_INGAME) return;
    PlayerInfo& profile = PlayerInfo::Instance();
    const int price = GetNumberOfKeysToSaveMe();
    // Too few keys leaves the purchase flags set, so a later call can still pay. With price 4, 3
    // keys stop here, while 5 keys leave 1 and the next price becomes 8.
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
    screens->ShowPauseButton();
}

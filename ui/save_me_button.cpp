/*
 * Brings two ways of paying for a revive to the same ending. OnClick takes keys and sends the
 * revive at once, while a video is asked for in RequestReviveVideo and honoured later by
 * ReviveGameSuc. The number in SaveMePopup::videoForOffer links those two calls, so a result is
 * matched to the showing it came from.
 */
#include "ui/save_me_button.h"

#include "core/game.h"
#include "core/revive.h"
#include "core/save_me_manager.h"
#include "platform/log.h"
#include "platform/ui/ui_button.h"
#include "profile/player_info.h"
#include "progression/tasks_manager.h"
#include "store/brume_sdk.h"
#include "store/purchase_handler.h"
#include "store/reward_ids.h"
#include "ui/ingame_screen.h"
#include "ui/save_me_popup.h"
#include "ui/ui_screen_controller.h"

void SaveMeButton::Awake() {
    if (UIButton* button = GetComponent<UIButton>()) button->OnClick.Subscribe([this] { OnClick(); });
}

void SaveMeButton::OnClick() {
    Game* game = Game::Instance();
    if (game) game->wasButtonClicked = true;
    UIScreenController* ui = UIScreenController::Instance();
    // Read once, before the used-keys count goes up, so that the amount taken and the amount
    // reported to the tasks agree. At a price of 4, a player with 4 keys revives and keeps 0; one
    // with 3 goes on to the purchase.
    const int price = SaveMeManager::GetNumberOfKeysToSaveMe();
    PlayerInfo& profile = PlayerInfo::Instance();
    if (profile.GetAmountOfKeys() >= price) {
        profile.SetAmountOfKeys(profile.GetAmountOfKeys() - price);
        IngameScreen::SetPauseButtonVisibilityOnTop(true);
        if (Revive* revive = Revive::Instance()) revive->SendRevive();
        SaveMeManager::IncrementNumberOfUsedKeys();
        if (ui) ui->ClosePopup();
        SaveMeManager::IS_PURCHASE_MADE_FROM_INGAME = false;
        SaveMeManager::IS_PURCHASE_RUNNING_INGAME = false;
        TasksManager::Instance().PlayerDidThis(TaskTarget::SpendKeys, price, -1);
        return;
    }
    SaveMeManager::IS_PURCHASE_MADE_FROM_INGAME = true;
    SaveMeManager::IS_PURCHASE_RUNNING_INGAME = true;
    if (ui) ui->ClosePopup();
    PurchaseHandler::Instance().PurchaseKeysIfNeeded(price);
}

void SaveMeButton::RequestReviveVideo() {
    if (!SaveMePopup::IsOfferOpen()) return;
    SaveMePopup::videoForOffer = static_cast<int>(SaveMePopup::offerSerial);
    BrumeSdk::Instance().ShowRewardAd("default", ToInt(RewardId::Revive));
}

void SaveMeButton::ReviveGameSuc() {
    Game* game = Game::Instance();
    // If the video was asked for at showing 3 and showing 4 is open now, the numbers differ and
    // nothing is revived.
    const bool forThisOffer = SaveMePopup::videoForOffer == SaveMePopup::offerSerial;
    if (!SaveMePopup::IsOfferOpen() || !forThisOffer || !game || !game->isDead) {
        ++ignoredLateAdverts;
        Log::Info("SaveMeButton: a revive advert finished after the save-me offer closed; ignored");
        return;
    }
    // Spends the video: showings are numbered from 1, so -1 matches none and a repeated result is
    // ignored.
    SaveMePopup::videoForOffer = -1;
    ++BrumeSdk::Instance().ledger.paid["revives"];
    IngameScreen::SetPauseButtonVisibilityOnTop(true);
    if (Revive* revive = Revive::Instance()) revive->SendRevive();
    SaveMeManager::IncrementNumberOfUsedKeys();
    if (UIScreenController* ui = UIScreenController::Instance()) ui->ClosePopup();
    SaveMeManager::IS_PURCHASE_MADE_FROM_INGAME = false;
    SaveMeManager::IS_PURCHASE_RUNNING_INGAME = false;
}

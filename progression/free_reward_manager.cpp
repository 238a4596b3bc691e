/*
 * Builds the data of the gift popup and asks the screens to show it. Both ways in, by gift type or
 * by daily award, replace the stored data, attach the caller's action, note the gift and then push
 * the popup by name. The data is complete before the push, because the popup may read it as soon
 * as it opens. No coins or keys are paid here.
 */
#include "progression/free_reward_manager.h"

#include <string>

namespace {
// "{0} Coins Reward" and its kin, with the amount in decimal.
std::string Describing(const char* before, int amount, const char* after) {
    std::string text(before);
    text += std::to_string(amount);
    text += after;
    return text;
}

// Amounts are fixed by type, except for doublecoins, which takes runCoins; the other types ignore
// that argument. Flags not set in a case keep their default of false.
FreeRewardPopupData Describe(FreeRewardType type, int runCoins) {
    FreeRewardPopupData data;
    data.rewardType = type;
    switch (type) {
        case FreeRewardType::coins:
            data.num = 200;
            data.popupDescription = Describing(" ", data.num, " Coins Reward");
            data.showAdDelay = true;
            data.useCloseBtn = true;
            break;
        case FreeRewardType::keys:
            data.num = 1;
            // The amount is written out in this text, so a change to num must be made here too.
            data.popupDescription = "1 Gem Reward";
            data.showAdDelay = true;
            data.useCloseBtn = true;
            break;
        case FreeRewardType::viewcoins:
            data.num = 500;
            data.popupDescription = Describing(" ", data.num, " Coins Reward");
            break;
        case FreeRewardType::viewkeys:
            // The text and the amount agree: the popup says what the player gets.
            data.num = 2;
            data.popupDescription = "2 Gems Reward";
            break;
        case FreeRewardType::doublecoins:
            // When no run has supplied a coin source this is 0, and the text reads "0 Coins
            // Reward".
            data.num = runCoins;
            data.popupDescription = Describing("", data.num, " Coins Reward");
            break;
        case FreeRewardType::headstart2000:
            data.num = 1;
            data.popupDescription = "1 headstart2000 Reward";
            data.startGame = true;
            data.useCloseBtn = true;
            break;
        case FreeRewardType::scorebooster:
            data.num = 1;
            data.popupDescription = "1 scorebooster Reward";
            data.startGame = true;
            data.useCloseBtn = true;
            break;
        // Leaves the defaults: no text and an amount of 0.
        case FreeRewardType::notset:
            break;
    }
    return data;
}
}  // namespace

// The source is asked at the moment of the gift, so the amount is the run's count at that time.
int FreeRewardManager::RunCoins() {
    const std::function<int()>& coins = runCoins;
    return coins ? coins() : 0;
}

void FreeRewardManager::Push() {
    const std::function<void(const std::string&)>& push = pushPopup;
    if (push) push("GetFreeRewardPopup");
}

// A gift that is still waiting is overwritten together with its callback, which then is not run
// from here.
void FreeRewardManager::SetFreeRewardType(FreeRewardType type, std::function<void()> callback) {
    _popupData = Describe(type, RunCoins());
    _popupData->getCallback = std::move(callback);
    pending = type;
    ++handed;
    Push();
}

void FreeRewardManager::SetFreeRewardType(const DailyLandingAward& award, std::function<void()> callback) {
    // Starting from a blank record keeps the amount, flags and callback of the previous gift out
    // of this one.
    _popupData = FreeRewardPopupData{};
    _popupData->getCallback = std::move(callback);
    switch (award.type) {
        case DailyLandingAward::DailyLandingRewardType::Coins:
            _popupData->rewardType = FreeRewardType::coins;
            // The amount comes from the award, not from the 200 that Describe gives to the same
            // type.
            _popupData->num = award.Amount;
            _popupData->popupDescription = Describing(" ", award.Amount, " Coins Reward");
            break;
        case DailyLandingAward::DailyLandingRewardType::Keys:
            _popupData->rewardType = FreeRewardType::keys;
            _popupData->num = award.Amount;
            _popupData->popupDescription = Describing(" ", award.Amount, " Gems Reward");
            break;
        case DailyLandingAward::DailyLandingRewardType::Chest:
            // The box itself comes through the award's own completion (into the reward queue); the popup
            // says what is on its way rather than showing an empty gift.
            _popupData->popupDescription =
                award.chestType == ChestType::Normal ? "Mystery Box Reward" : "Super Mystery Box Reward";
            break;
    }
    // For a box this is notset, so the count below is what shows that something was handed over.
    pending = _popupData->rewardType;
    ++handed;
    Push();
}

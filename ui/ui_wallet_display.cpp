/*
 * Polls the profile each Update and reformats a label only when its amount differs from the one
 * last written.
 */
#include "ui/ui_wallet_display.h"

#include "platform/ui/number_format.h"
#include "platform/ui/ui_label.h"
#include "profile/player_info.h"
#include "ui/ui_base_screen.h"

void UIWalletDisplay::Awake() {
    // A label that isn't found stays null, and Update skips it.
    if (Transform* t = UIBaseScreen::FindObject(transform(), "WalletCoinsLabel"))
        coins_ = t->gameObject.GetComponent<UILabel>();
    if (Transform* t = UIBaseScreen::FindObject(transform(), "WalletKeysLabel"))
        keys_ = t->gameObject.GetComponent<UILabel>();
}

void UIWalletDisplay::OnEnable() {
    // -1 differs from any balance of 0 or more, so the next Update rewrites both labels.
    shownCoins_ = shownKeys_ = -1;
}

void UIWalletDisplay::Update() {
    const PlayerInfo& profile = PlayerInfo::Instance();
    if (coins_ && profile.GetAmountOfCoins() != shownCoins_) {
        shownCoins_ = profile.GetAmountOfCoins();
        NumberFormat::Thousands(coins_->text, shownCoins_);
    }
    // Compared apart from coins, so a coin change leaves this text alone.
    if (keys_ && profile.GetAmountOfKeys() != shownKeys_) {
        shownKeys_ = profile.GetAmountOfKeys();
        NumberFormat::Thousands(keys_->text, shownKeys_);
    }
}

#include "ui/not_enough_curency_popup.h"

#include <algorithm>

#include "core/game.h"
#include "core/save_me_manager.h"
#include "core/strings.h"
#include "platform/ui/number_format.h"
#include "platform/ui/ui_button.h"
#include "profile/player_info.h"
#include "ui/ui_screen_controller.h"

void NotEnoughCurencyPopup::SetupNativePopup(int cost, bool keys) {
    cost_ = cost;
    keys_ = keys;
    if (UIScreenController* ui = UIScreenController::Instance()) ui->QueuePopup("NotEnoughCurencyPopup");
}

void NotEnoughCurencyPopup::Init() {
    UIButton* close = Find<UIButton>("CloseButton");
    if (close) close->OnClick.Subscribe([this] { CloseClicked(); });
    // Nothing sells coins or keys yet and there is no advert service: the popup offers no way to get them
    // it cannot keep, only the word of what is missing and the close button, in the middle.
    if (UIButton* get = Find<UIButton>("GetButton")) {
        get->interactable = false;
        get->gameObject().SetActive(false);
        if (close) close->position.x = 0.0f;
    }
    if (UIWidget* soon = Find<UIWidget>("ShopLabel")) soon->gameObject().SetActive(false);
}

void NotEnoughCurencyPopup::Show() {
    UIBaseScreen::Show();
    const PlayerInfo& profile = PlayerInfo::Instance();
    const int have = keys_ ? profile.GetAmountOfKeys() : profile.GetAmountOfCoins();
    SetText("TitleLabel", Strings::Get(keys_ ? LanguageKey::NOT_ENOUGH_KEYS : LanguageKey::NOT_ENOUGH_COINS));
    // "You need 3 more keys ..." with the shortfall.
    const int missing = std::max(1, cost_ - have);
    const LanguageKey key = keys_ ? (missing < 2 ? LanguageKey::PURCHASE_KEYS_ONE_NO_INTERNET
                                                 : LanguageKey::PURCHASE_KEYS_MULTIPLE_NO_INTERNET)
                                  : (missing < 2 ? LanguageKey::PURCHASE_COINS_ONE_NO_INTERNET
                                                 : LanguageKey::PURCHASE_COINS_MULTIPLE_NO_INTERNET);
    std::string number;
    NumberFormat::Thousands(number, missing);
    SetText("DescriptionLabel", Strings::Format(key, number));
}

void NotEnoughCurencyPopup::CloseClicked() {
    UIScreenController* ui = UIScreenController::Instance();
    if (ui) ui->ClosePopup();
    if (Game* game = Game::Instance(); game && game->IsInGame.Value())
        SaveMeManager::SkipReviveIfPurchaseFailed();
}

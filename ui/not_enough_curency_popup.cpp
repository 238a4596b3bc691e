/*
 * Works out how far the player's balance falls short of a price and words the popup to match.
 * SetupNativePopup leaves the price and currency in static state before queueing the popup, and
 * Show reads them back when it appears. Whether a run is in progress decides which buttons are
 * offered, and whether closing also skips the revive.
 */
#include "ui/not_enough_curency_popup.h"

#include <algorithm>

#include "core/game.h"
#include "core/save_me_manager.h"
#include "core/strings.h"
#include "platform/ui/number_format.h"
#include "platform/ui/ui_button.h"
#include "profile/player_info.h"
#include "store/in_app_data.h"
#include "ui/ui_screen_controller.h"

namespace {
bool InRun() {
    const Game* game = Game::Instance();
    return game && game->IsInGame.Value();
}
}  // namespace

void NotEnoughCurencyPopup::SetupNativePopup(int cost, bool keys) {
    // A second request made before the popup is shown replaces the first, and the popup then
    // speaks of the latest price.
    cost_ = cost;
    keys_ = keys;
    if (UIScreenController* ui = UIScreenController::Instance()) ui->QueuePopup("NotEnoughCurencyPopup");
}

void NotEnoughCurencyPopup::Init() {
    close_ = Find<UIButton>("CloseButton");
    if (close_) {
        close_->OnClick.Subscribe([this] { CloseClicked(); });
        // Show moves the button to 0 during a run, so the template's own place is kept here to be
        // restored outside one.
        closeX_ = close_->position.x;
    }
    get_ = Find<UIButton>("GetButton");
    if (get_) get_->OnClick.Subscribe([this] { OkClicked(); });
    if (UIWidget* soon = Find<UIWidget>("ShopLabel")) soon->gameObject().SetActive(false);
}

void NotEnoughCurencyPopup::Show() {
    UIBaseScreen::Show();
    // The shop sells nothing that helps a run in progress: there the popup offers only to close, centred.
    const bool shop = !InRun();
    if (get_) {
        get_->interactable = shop;
        get_->gameObject().SetActive(shop);
    }
    if (close_) close_->position.x = shop ? closeX_ : 0.0f;

    const PlayerInfo& profile = PlayerInfo::Instance();
    const int have = keys_ ? profile.GetAmountOfKeys() : profile.GetAmountOfCoins();
    SetText("TitleLabel", Strings::Get(keys_ ? LanguageKey::NOT_ENOUGH_KEYS : LanguageKey::NOT_ENOUGH_COINS));
    // "You need 3 more keys ..." with the shortfall.
    const int missing = std::max(1, cost_ - have);
    // A shortfall of 1 has its own wording. With a cost of 5 and 2 keys held, missing is 3 and the
    // plural text is chosen; a balance that already covers the cost still gives 1.
    const LanguageKey key = keys_ ? (missing < 2 ? LanguageKey::PURCHASE_KEYS_ONE_NO_INTERNET
                                                 : LanguageKey::PURCHASE_KEYS_MULTIPLE_NO_INTERNET)
                                  : (missing < 2 ? LanguageKey::PURCHASE_COINS_ONE_NO_INTERNET
                                                 : LanguageKey::PURCHASE_COINS_MULTIPLE_NO_INTERNET);
    std::string number;
    NumberFormat::Thousands(number, missing);
    SetText("DescriptionLabel", Strings::Format(key, number));
}

void NotEnoughCurencyPopup::Hide() {
    UIBaseScreen::Hide();
    InAppManager::Instance().ForgetPopupData();
}

void NotEnoughCurencyPopup::CloseClicked() {
    UIScreenController* ui = UIScreenController::Instance();
    if (ui) ui->ClosePopup();
    if (InRun()) SaveMeManager::SkipReviveIfPurchaseFailed();
}

void NotEnoughCurencyPopup::OkClicked() {
    // Show already switches the button off during a run; this check also covers a direct call,
    // which would otherwise leave the run's screen for the shop.
    if (InRun()) return;
    UIScreenController* ui = UIScreenController::Instance();
    if (!ui) return;
    ui->ClosePopup();
    ui->SwitchScreen("CoinsUI_shop");
}

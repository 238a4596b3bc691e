/*
 * Builds the shop's fixed list of packs and prepares the message shown when a price cannot be met.
 * The catalogue and the manager are each created on first use. A purchase that fails for lack of
 * coins or keys comes here from PurchaseHandler; the wording is stored first and the popup hook is
 * called after it.
 */
#include "store/in_app_data.h"

#include <algorithm>
#include <memory>

#include "core/strings.h"
#include "profile/player_info.h"
#include "store/purchase_handler.h"

namespace {
SessionStatic<std::unique_ptr<InAppManager>> manager_;

InAppProfile Pack(InAppData::DataType type, int amount, const char* price, const char* icon,
                  LanguageKey title) {
    InAppProfile p;
    p.type = type;
    // Every type other than Coin fills the key amount, so a bundle passed here would count as
    // keys.
    if (type == InAppData::DataType::Coin)
        p.amountOfCoins = amount;
    else
        p.amountOfKeys = amount;
    p.price = price;
    p.iconName = icon;
    p.title = title;
    p.isConsumable = true;
    return p;
}

std::map<int, InAppProfile> BuildCatalogue() {
    using T = InAppData::DataType;
    using K = LanguageKey;
    return {
        {0, Pack(T::Coin, 7500, "$0.99", "jinbi", K::INAPP_DATA_STACK_OF_COINS)},
        {1, Pack(T::Coin, 18000, "$1.99", "jinbi1", K::INAPP_DATA_PILE_OF_COINS)},
        {2, Pack(T::Coin, 30000, "$2.99", "jinbi2", K::INAPP_DATA_BAG_OF_COINS)},
        {3, Pack(T::Coin, 45000, "$4.99", "jinbi3", K::INAPP_DATA_CHEST_OF_COINS)},
        {4, Pack(T::Coin, 100000, "$9.99", "jinbi3", K::INAPP_DATA_VAULT_OF_COINS)},
        {5, Pack(T::Key, 10, "$0.99", "diamond1", K::INAPP_DATA_BUNCH_OF_KEYS)},
        {6, Pack(T::Key, 25, "$1.99", "diamond2", K::INAPP_DATA_HEAP_OF_KEYS)},
        {7, Pack(T::Key, 80, "$5.99", "diamond3", K::INAPP_DATA_SACK_OF_KEYS)},
        {8, Pack(T::Key, 300, "$19.99", "diamond4", K::INAPP_DATA_CRATE_OF_KEYS)},
    };
}

SessionStatic<std::unique_ptr<std::map<int, InAppProfile>>> catalogue_;
}  // namespace

const std::map<int, InAppProfile>& InAppData::inAppData() {
    if (!catalogue_) catalogue_ = std::make_unique<std::map<int, InAppProfile>>(BuildCatalogue());
    return *catalogue_;
}

InAppManager& InAppManager::Instance() {
    if (!manager_) manager_ = std::make_unique<InAppManager>();
    return *manager_;
}

// Destroys the manager together with its popup data, so a reference or data pointer taken earlier
// must not be used afterwards.
void InAppManager::ResetInstance() {
    manager_ = nullptr;
}

void InAppManager::SetupNativePopup(int cost, const std::string& /*senderName*/, InAppData::DataType type) {
    const bool coins = type == InAppData::DataType::Coin;
    const PlayerInfo& profile = PlayerInfo::Instance();
    // With 7 keys against a price of 10, 3 are missing and the plural text is used. A balance that
    // already covers the price gives 0 or less, which takes the singular text and is shown as 1.
    const int missing = cost - (coins ? profile.GetAmountOfCoins() : profile.GetAmountOfKeys());
    const LanguageKey description = coins ? (missing < 2 ? LanguageKey::PURCHASE_COINS_ONE_NO_INTERNET
                                                         : LanguageKey::PURCHASE_COINS_MULTIPLE_NO_INTERNET)
                                          : (missing < 2 ? LanguageKey::PURCHASE_KEYS_ONE_NO_INTERNET
                                                         : LanguageKey::PURCHASE_KEYS_MULTIPLE_NO_INTERNET);
    data_ = {};
    data_.popupTitle = Strings::Get(coins ? LanguageKey::NOT_ENOUGH_COINS : LanguageKey::NOT_ENOUGH_KEYS);
    data_.popupDescription = Strings::Format(description, std::to_string(std::max(missing, 1)));
    data_.isCoinsPack = coins;
    hasData_ = true;
    // The hook runs last so that the popup finds its data ready when it opens. The second argument
    // is true when keys are short.
    if (PurchaseHandler::showNotEnoughPopup) PurchaseHandler::showNotEnoughPopup(cost, !coins);
}

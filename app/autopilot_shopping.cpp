#include "app/autopilot_shopping.h"

#include "catalogues/character_themes.h"
#include "catalogues/upgrades.h"
#include "profile/player_info.h"
#include "store/purchase_handler.h"

namespace {
using CharacterType = Characters::CharacterType;

constexpr PropType kTiered[] = {PropType::flypack, PropType::supershoes, PropType::coinmagnet,
                                PropType::letters, PropType::doubleMultiplier};

bool Sold(Characters::UnlockType type, bool keys) {
    return type == (keys ? Characters::UnlockType::keys : Characters::UnlockType::coins);
}

// Whether buying the character would make it the player's: a character whose symbols count towards
// another one never completes its own collection.
bool OwnableByPurchase(CharacterType c) {
    const Characters::Model* m = Characters::Find(c);
    return m && m->Price >= 1 && c != CharacterType::ravi;
}
}  // namespace

std::optional<AutopilotShopping::Goal> AutopilotShopping::CheapestGoal(bool keys) {
    const PlayerInfo& profile = PlayerInfo::Instance();
    std::optional<Goal> best;
    auto consider = [&](const Goal& g) {
        if (g.price >= 1 && (!best || g.price < best->price)) best = g;
    };
    for (const auto& [type, model] : Characters::characterData()) {
        const bool owned = profile.IsCollectionComplete(type);
        if (!owned && Sold(model.unlockType, keys) && OwnableByPurchase(type))
            consider({type, 0, model.Price, keys});
        // Outfits are worn by characters the player has.
        if (!owned) continue;
        const std::vector<CharacterTheme>* themes = CharacterThemes::TryGetCustomThemesForChar(type);
        if (!themes) continue;
        for (size_t i = 0; i < themes->size(); ++i) {
            const int index = static_cast<int>(i) + 1;
            const CharacterTheme& t = (*themes)[i];
            if (Sold(t.unlockType, keys) && !profile.IsThemeUnlockedForCharacter(type, index))
                consider({type, index, t.price, keys});
        }
    }
    return best;
}

std::optional<std::pair<PropType, int>> AutopilotShopping::CheapestTier() {
    std::optional<std::pair<PropType, int>> best;
    for (const PropType type : kTiered) {
        const Upgrade* u = Upgrades::Find(type);
        // Every priced tier bought: nothing more to ask a price for.
        if (!u || !u->pricesRaw ||
            PlayerInfo::Instance().GetCurrentTier(type) + 1 >= static_cast<int>(u->pricesRaw->size()))
            continue;
        const int price = PurchaseHandler::UpgradePrice(type);
        if (price >= 1 && (!best || price < best->second)) best = {{type, price}};
    }
    return best;
}

bool AutopilotShopping::BuyLook() {
    PlayerInfo& profile = PlayerInfo::Instance();
    for (const bool keys : {false, true}) {
        const std::optional<Goal> goal = CheapestGoal(keys);
        const int balance = keys ? profile.GetAmountOfKeys() : profile.GetAmountOfCoins();
        if (!goal || goal->price > balance) continue;
        if (PurchaseHandler::Instance().PurchaseCharacter(goal->character, goal->theme) !=
            PurchaseResult::Success)
            continue;
        // The next run is run with what was bought.
        profile.currentCharacter = static_cast<int>(goal->character);
        profile.currentThemeIndex = goal->theme;
        profile.SaveIfDirty();
        ++looksBought_;
        return true;
    }
    return false;
}

void AutopilotShopping::BuyTier() {
    const std::optional<std::pair<PropType, int>> tier = CheapestTier();
    const int coins = PlayerInfo::Instance().GetAmountOfCoins();
    if (!tier || tier->second > coins) return;
    // The first tier is bought as soon as it can be; after that only with coins to spare beyond the next
    // character or outfit, so that upgrades never put off the saving for it.
    const std::optional<Goal> goal = CheapestGoal(false);
    if (upgradesBought_ > 0 && goal && coins - tier->second < goal->price) return;
    if (PurchaseHandler::Instance().PurchaseUpgrade(tier->first) == PurchaseResult::Success)
        ++upgradesBought_;
}

void AutopilotShopping::Shop() {
    if (!PlayerInfo::Existing()) return;
    BuyLook();
    BuyTier();
}

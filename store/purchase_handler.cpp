/*
 * Sells characters, helmets, outfits and upgrades for the coins or keys held in the profile. Each
 * purchase turns away a call made while another is being paid, settles the price, checks the
 * balance and then, under a guard, moves both price and goods before a single save. A refused
 * purchase returns before anything is paid, and too small a balance also opens the not-enough
 * popup. Missions hear of the spending as part of the payment.
 */
#include "store/purchase_handler.h"

#include <memory>
#include <string>

#include "catalogues/character_themes.h"
#include "catalogues/enum_names.h"
#include "catalogues/helmet_themes.h"
#include "catalogues/prop_type_names.h"
#include "catalogues/upgrades.h"
#include "core/strings.h"
#include "platform/log.h"
#include "profile/player_info.h"
#include "progression/tasks_manager.h"
#include "store/in_app_data.h"

namespace {
SessionStatic<std::unique_ptr<PurchaseHandler>> instance_;

enum class Currency { Coins, Keys };

// Marks a purchase as being paid; a second purchase started meanwhile (a listener of the balance or of a
// mission that buys again) is turned away instead of paying from a half-updated profile.
class PayingGuard {
  public:
    explicit PayingGuard(bool& flag) : flag_(flag) { flag_ = true; }
    // Clearing the flag in the destructor frees the handler on every way out of the block, an
    // exception included.
    ~PayingGuard() { flag_ = false; }
    PayingGuard(const PayingGuard&) = delete;
    PayingGuard& operator=(const PayingGuard&) = delete;

  private:
    bool& flag_;
};

int Balance(Currency currency) {
    const PlayerInfo& profile = PlayerInfo::Instance();
    return currency == Currency::Coins ? profile.GetAmountOfCoins() : profile.GetAmountOfKeys();
}

// A price below 1 (the catalogue's -1 for a tier it has no price for, a zero or negative entry) would pass
// any balance check and then raise the balance when it is subtracted: such a purchase is refused.
bool PriceIsSound(int price, const std::string& what) {
    if (price >= 1) return true;
    Log::Error("Purchase of " + what + " refused: it has no valid price (" + std::to_string(price) + ")");
    return false;
}
}  // namespace

PurchaseHandler& PurchaseHandler::Instance() {
    if (!instance_) instance_ = std::make_unique<PurchaseHandler>();
    return *instance_;
}

void PurchaseHandler::ResetInstance() {
    instance_ = nullptr;
}

// Takes the full price, not the shortfall; SetupNativePopup works out what is missing from the
// balance.
void PurchaseHandler::NotEnough(int price, const std::string& senderName, bool keys) {
    InAppManager::Instance().SetupNativePopup(price, senderName,
                                              keys ? InAppData::DataType::Key : InAppData::DataType::Coin);
}

// Does not check the balance, so callers must have done so. taskToIgnore is passed on to the
// missions and is -1 when no task is singled out.
void PurchaseHandler::Pay(int price, bool keys, int taskToIgnore) {
    PlayerInfo& profile = PlayerInfo::Instance();
    if (keys) {
        TasksManager::Instance().PlayerDidThis(TaskTarget::SpendKeys, price, taskToIgnore);
        // The balance is read after the missions were told, so keys added at that point are kept:
        // 50 keys, a reward of 5 and a price of 20 leave 35. The coin branch follows the same
        // order.
        profile.amountOfKeys = profile.GetAmountOfKeys() - price;
        keysSpent += price;
    } else {
        TasksManager::Instance().PlayerDidThis(TaskTarget::SpendCoin, price, taskToIgnore);
        profile.amountOfCoins = profile.GetAmountOfCoins() - price;
        coinsSpent += price;
    }
}

void PurchaseHandler::Finish() {
    ++purchasesMade;
    // One save once the price is paid and the goods are in the profile: closing the game at any point
    // keeps either neither or both.
    PlayerInfo::Instance().SaveIfDirty();
}

// The checks run from catalogue to ownership to balance, so the not-enough popup opens only for
// something that could otherwise be bought.
PurchaseResult PurchaseHandler::PurchaseCharacter(Characters::CharacterType character, int themeIndex) {
    if (paying_) return PurchaseResult::Busy;
    const Characters::Model* model = Characters::Find(character);
    if (!model) {
        Log::Error("Purchase of character " + std::string(EnumName(character)) +
                   " refused: the catalogue has no such character");
        return PurchaseResult::BadPrice;
    }
    // A theme record brings its own price and unlock type; without one the model's are used. The
    // same choice later decides between UnlockTheme and CollectSymbol.
    const CharacterTheme* theme = CharacterThemes::GetThemeForCharacter(character, themeIndex);
    const int price = theme ? theme->price : model->Price;
    const Characters::UnlockType unlock = theme ? theme->unlockType : model->unlockType;
    if (unlock != Characters::UnlockType::coins && unlock != Characters::UnlockType::keys) {
        Log::Warning("Cannot buy character with unlocktype: " + std::string(EnumName(unlock)));
        return PurchaseResult::NotForSale;
    }
    if (!PriceIsSound(price, "character " + std::string(EnumName(character))))
        return PurchaseResult::BadPrice;
    // Paying for what the player already has, or for a character whose symbols count towards another one
    // (the purchase would never make it the player's), takes the price for nothing.
    PlayerInfo& owner = PlayerInfo::Instance();
    // An outfit is tested by ownership, the character itself by whether its symbols are still of
    // use to the player.
    if (theme ? owner.IsThemeUnlockedForCharacter(character, themeIndex) : !owner.IsSymbolUseful(character)) {
        Log::Warning("Cannot buy character " + std::string(EnumName(character)) + " outfit " +
                     std::to_string(themeIndex) + ": it is owned already or cannot be owned");
        return PurchaseResult::NotForSale;
    }
    const bool keys = unlock == Characters::UnlockType::keys;
    const Currency currency = keys ? Currency::Keys : Currency::Coins;
    if (Balance(currency) < price) {
        NotEnough(price, Strings::Get(model->name), keys);
        return PurchaseResult::NotEnough;
    }
    {
        PayingGuard guard(paying_);
        Pay(price, keys, -1);
        // Besides the spending reported by Pay, a character with its own mission target is
        // reported once, for coin purchases only.
        if (!keys && model->taskTargetKey != TaskTarget::none)
            TasksManager::Instance().PlayerDidThis(model->taskTargetKey, 1, -1);
        PlayerInfo& profile = PlayerInfo::Instance();
        if (theme)
            profile.UnlockTheme(character, themeIndex);
        else
            profile.CollectSymbol(character, price);
        Finish();
    }
    return PurchaseResult::Success;
}

// A themeIndex of 0 or less means the helmet itself. Outfits count from 1 while the list and the
// identifiers count from 0, so themeIndex 2 reads element 1.
PurchaseResult PurchaseHandler::PurchaseHelmetTheme(Helmets::HelmType helm, int themeIndex) {
    if (paying_) return PurchaseResult::Busy;
    const Helmets::Helm* record = Helmets::Find(helm);
    const HelmetTheme* theme = nullptr;
    if (themeIndex > 0) {
        const std::vector<HelmetTheme>* list = HelmetThemes::Find(helm);
        if (list && static_cast<size_t>(themeIndex - 1) < list->size())
            theme = &(*list)[static_cast<size_t>(themeIndex - 1)];
    }
    const std::string what =
        "helmet " + std::string(EnumName(helm)) + " outfit " + std::to_string(themeIndex);
    // An outfit that was asked for but not found is refused here; past this point a null theme
    // means the helmet itself.
    if (!record || (themeIndex > 0 && !theme)) {
        Log::Error("Purchase of " + what + " refused: the catalogue has no such helmet or outfit");
        return PurchaseResult::BadPrice;
    }
    const int price = theme ? theme->price : record->price;
    const Helmets::UnlockType unlock = theme ? theme->unlockType : record->unlockType;
    if (unlock != Helmets::UnlockType::coins && unlock != Helmets::UnlockType::keys) {
        Log::Warning("Cannot buy helmet with unlocktype: " + std::string(EnumName(unlock)));
        return PurchaseResult::NotForSale;
    }
    if (!PriceIsSound(price, what)) return PurchaseResult::BadPrice;
    PlayerInfo& owner = PlayerInfo::Instance();
    if (theme ? owner.helmetUserData().IsThemeOwned(helm,
                                                    HelmetThemes::GetThemeIdentifier(helm, themeIndex - 1))
              : owner.IsHelmetUnlocked(helm)) {
        Log::Warning("Cannot buy " + what + ": it is owned already");
        return PurchaseResult::NotForSale;
    }
    const bool keys = unlock == Helmets::UnlockType::keys;
    if (Balance(keys ? Currency::Keys : Currency::Coins) < price) {
        NotEnough(price, Strings::Get(record->name), keys);
        return PurchaseResult::NotEnough;
    }
    {
        PayingGuard guard(paying_);
        Pay(price, keys, -1);
        PlayerInfo& profile = PlayerInfo::Instance();
        if (themeIndex < 1)
            profile.UnlockHelmet(helm);
        else
            profile.UnlockTheme(helm, HelmetThemes::GetThemeIdentifier(helm, themeIndex - 1));
        Finish();
    }
    return PurchaseResult::Success;
}

PurchaseResult PurchaseHandler::PurchaseHelmet(int number) {
    if (paying_) return PurchaseResult::Busy;
    const Upgrade* upgrade = Upgrades::Find(PropType::helmet);
    // A missing upgrade, or one with no listed price, gives -1, which PriceIsSound refuses below.
    const int unit =
        upgrade && upgrade->pricesRaw && !upgrade->pricesRaw->empty() ? upgrade->pricesRaw->front() : -1;
    // Multiplied in 64 bits so that a huge order is caught before the cast to int: 10000000 boards
    // at 300 each come to 3000000000, above the limit of 2147483647.
    const long long total = static_cast<long long>(unit) * number;
    if (number < 1 || total > 2147483647LL) {
        Log::Error("Purchase of " + std::to_string(number) + " helmet boards refused: not a number to sell");
        return PurchaseResult::BadPrice;
    }
    const int price = static_cast<int>(total);
    if (!PriceIsSound(unit, "helmet boards") || !PriceIsSound(price, "helmet boards"))
        return PurchaseResult::BadPrice;
    if (Balance(Currency::Coins) < price) {
        NotEnough(price, "Helmet", false);
        return PurchaseResult::NotEnough;
    }
    {
        PayingGuard guard(paying_);
        Pay(price, false, -1);
        PlayerInfo::Instance().IncreaseUpgradeAmount(PropType::helmet, number);
        Finish();
    }
    return PurchaseResult::Success;
}

int PurchaseHandler::UpgradePrice(PropType type) {
    const Upgrade* upgrade = Upgrades::Find(type);
    if (!upgrade) return -1;
    // An upgrade without tiers is priced at tier 0, the others at the tier after the current one,
    // so a player on tier 2 is quoted tier 3. The current task set also goes into the price, so
    // the result can change as missions advance.
    const int tier = upgrade->numberOfTiers == 0 ? 0 : PlayerInfo::Instance().GetCurrentTier(type) + 1;
    const TasksManager& tasks = TasksManager::Instance();
    return upgrade->getPrice(tier, tasks.currentTaskSet(), tasks.taskSetStoryCount());
}

PurchaseResult PurchaseHandler::PurchaseUpgrade(PropType type) {
    if (paying_) return PurchaseResult::Busy;
    const Upgrade* upgrade = Upgrades::Find(type);
    const std::string what = "upgrade " + std::string(EnumName(type));
    if (!upgrade) {
        Log::Error("Purchase of " + what + " refused: the catalogue has no such upgrade");
        return PurchaseResult::BadPrice;
    }
    // Fixed before IncreasePowerupTier runs; asked for afterwards, it would be the price of the
    // following tier. Everything sold by this method costs coins.
    const int price = UpgradePrice(type);
    if (!PriceIsSound(price, what)) return PurchaseResult::BadPrice;
    if (Balance(Currency::Coins) < price) {
        NotEnough(price, Strings::Get(upgrade->GetName()), false);
        return PurchaseResult::NotEnough;
    }
    {
        PayingGuard guard(paying_);
        PlayerInfo& profile = PlayerInfo::Instance();
        TasksManager& tasks = TasksManager::Instance();
        int taskToIgnore = -1;
        // The goods come before the payment here, unlike in the other purchases, because the
        // switch also settles the taskToIgnore that Pay needs. Both are done before Finish saves.
        switch (type) {
            case PropType::helmet:
            case PropType::headstart500:
            case PropType::headstart2000:
            case PropType::scorebooster:
                profile.IncreaseUpgradeAmount(type, 1);
                if (type == PropType::headstart2000)
                    tasks.PlayerDidThis(TaskTarget::HaveHeadStartLarge, 1, -1);
                break;
            // A chest adds nothing to the profile at this point; onUpgradePurchase is told of it
            // once it is paid for.
            case PropType::chest:
                tasks.PlayerDidThis(TaskTarget::BuyMysterybox, 1, -1);
                break;
            case PropType::flypack:
            case PropType::supershoes:
            case PropType::coinmagnet:
            case PropType::letters:
            case PropType::doubleMultiplier:
                profile.IncreasePowerupTier(type);
                tasks.PlayerDidThis(TaskTarget::HaveUpgrades, 1, -1);
                break;
            // A skip grants nothing in this switch. Its place among the three, counted from 0,
            // becomes taskToIgnore, so skiptask2 gives 1.
            case PropType::skiptask1:
                taskToIgnore = 0;
                break;
            case PropType::skiptask2:
                taskToIgnore = 1;
                break;
            case PropType::skiptask3:
                taskToIgnore = 2;
                break;
            default:
                break;
        }
        Pay(price, false, taskToIgnore);
        Finish();
    }
    // Called after the guard has ended and the save is done, so a listener that buys something
    // else is not turned away as Busy.
    onUpgradePurchase(type);
    return PurchaseResult::Success;
}

// Does not look at the balance itself, so call it once the keys are known to be short. A price of
// 4 with 1 key held is worded as 3 missing.
void PurchaseHandler::PurchaseKeysIfNeeded(int amountToSaveMe) {
    NotEnough(amountToSaveMe, "Keys popup", true);
}

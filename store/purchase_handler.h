#pragma once
// store/ is the store layer, below the run: it may include progression/ and what is below it; the screens
// call it.
//
// Everything the player buys with coins and keys: characters and their outfits, helmet boards and their
// outfits, board charges, upgrades and consumables. Every purchase checks its price against the balance,
// pays (reporting the spending to the missions), unlocks what was bought, saves, and answers at once with
// what happened. A purchase that cannot be paid opens the not-enough popup with the missing amount (through
// the hook the screens set) and pays nothing.
#include <functional>
#include <string>

#include "catalogues/characters.h"
#include "catalogues/helmets.h"
#include "catalogues/prop_type.h"
#include "platform/event.h"
#include "platform/session_state.h"

enum class PurchaseResult {
    Success,
    NotEnough,   // the balance is short: the not-enough popup was opened, nothing was paid
    NotForSale,  // not bought with coins or keys, or owned already (a warning was logged)
    BadPrice,    // no price, or a price below 1 (an error was logged)
    Busy,        // another purchase is still being paid
};

class PurchaseHandler {
  public:
    static PurchaseHandler& Instance();
    // Forgets the session's counts (tests).
    static void ResetInstance();

    // A character (themeIndex 0, or no theme record) or one of its outfits.
    PurchaseResult PurchaseCharacter(Characters::CharacterType character, int themeIndex);
    // A helmet board (themeIndex <= 0) or the outfit at position themeIndex - 1 of its list.
    PurchaseResult PurchaseHelmetTheme(Helmets::HelmType helm, int themeIndex);
    // `number` board charges at the helmet upgrade's first price each, in coins.
    PurchaseResult PurchaseHelmet(int number);
    // An upgrade tier or a consumable, in coins.
    PurchaseResult PurchaseUpgrade(PropType type);
    // The save-me key button when the keys do not suffice.
    void PurchaseKeysIfNeeded(int amountToSaveMe);

    // Raised after every upgrade or consumable bought.
    Event<PropType> onUpgradePurchase;

    // Opens the not-enough popup for `cost` coins (keys = false) or keys; the screens set it.
    static inline SessionStatic<std::function<void(int cost, bool keys)>> showNotEnoughPopup;
    // Coins and keys spent through purchases this session (the report counts them).
    int coinsSpent = 0;
    int keysSpent = 0;
    int purchasesMade = 0;

    // The coins the next tier of an upgrade (or one more consumable) costs now; below 1 when it has no
    // price (no such upgrade, every tier bought).
    [[nodiscard]] static int UpgradePrice(PropType type);
    // Whether a purchase is being paid right now.
    [[nodiscard]] bool paying() const { return paying_; }

  private:
    void NotEnough(int price, const std::string& senderName, bool keys);
    // Reports the spending to the missions (leaving out taskToIgnore), then takes it from the balance.
    void Pay(int price, bool keys, int taskToIgnore);
    // Counts the purchase and saves the profile once, with both the payment and what it bought.
    void Finish();

    bool paying_ = false;
};

#pragma once
// The coin shop's catalogue of coin and key packs, and the data of the not-enough popup. The game sells
// nothing for real money: the packs are shown with their amounts and price texts only.
#include <map>
#include <string>

#include "core/language_key.h"
#include "platform/session_state.h"

class InAppData {
  public:
    enum class DataType { None, Coin, Key, Bundle };
    enum class BundleTier { None, BundleTier1, BundleTier2, BundleTier3, BundleTier4, BundleTier5 };

    // The packs by their place in the shop, built on first use and never changed.
    [[nodiscard]] static const std::map<int, struct InAppProfile>& inAppData();
};

struct InAppProfile {
    int amountOfCoins = 0;
    int amountOfKeys = 0;
    int amountOfHelmets = 0;
    int amountOfHeadstarts = 0;
    int amountOfScoreboosters = 0;
    LanguageKey title = LanguageKey::NULL_KEY;
    // NULL for every pack: the button shows its amount instead.
    LanguageKey description = LanguageKey::NULL_KEY;
    std::string iconName;
    InAppData::DataType type = InAppData::DataType::None;
    bool isDynamicId = false;
    bool isConsumable = false;
    std::string price = "Buy";
    bool validInApp = true;
};

// What the not-enough popup shows.
struct InAppManagerPopupData {
    std::string popupTitle;
    std::string popupDescription;
    bool canMakePurchase = false;
    bool isCoinsPack = false;  // coins are missing (else keys)
    bool isErrorMessage = false;
};

class InAppManager {
  public:
    static InAppManager& Instance();
    static void ResetInstance();

    // Words the shortfall of a price of `cost` coins (type Coin) or keys (any other type) against the
    // balance, keeps it as the popup data and opens the not-enough popup through the purchase handler's
    // hook. senderName is only for the log.
    void SetupNativePopup(int cost, const std::string& senderName, InAppData::DataType type);
    // The popup data of the last SetupNativePopup, nullptr once forgotten.
    [[nodiscard]] const InAppManagerPopupData* GetPopupData() const { return hasData_ ? &data_ : nullptr; }
    // The popup has closed.
    void ForgetPopupData() { hasData_ = false; }

  private:
    InAppManagerPopupData data_;
    bool hasData_ = false;
};

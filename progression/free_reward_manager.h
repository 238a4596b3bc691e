#pragma once
// Gifts of coins, keys and power-up charges pass through one popup ("GetFreeRewardPopup"): a caller names
// the gift, the manager turns it into the popup's data and asks the screens to push the popup; the popup's
// take button pays the gift and runs the caller's completion action.
#include <functional>
#include <optional>
#include <string>

#include "platform/session_state.h"
#include "progression/daily_landing_award.h"

enum class FreeRewardType {
    notset = 0,
    coins = 1,
    keys = 2,
    viewcoins = 3,
    viewkeys = 4,
    doublecoins = 5,
    headstart2000 = 6,
    scorebooster = 7
};

struct FreeRewardPopupData {
    std::string popupDescription;
    FreeRewardType rewardType = FreeRewardType::notset;
    int num = 0;
    bool startGame = false;
    bool showAdDelay = false;
    bool useCloseBtn = false;
    std::function<void()> getCallback;
};

class FreeRewardManager {
  public:
    static FreeRewardManager& Instance() {
        static SessionStatic<FreeRewardManager> instance;
        return instance;
    }
    // Builds the popup's data for the gift and pushes "GetFreeRewardPopup".
    void SetFreeRewardType(FreeRewardType type, std::function<void()> callback = {});
    // The same for a daily landing award.
    void SetFreeRewardType(const DailyLandingAward& award, std::function<void()> callback);
    [[nodiscard]] FreeRewardPopupData* GetRewardPopupData() { return _popupData ? &*_popupData : nullptr; }

    // Set by the screens: pushes a popup by name. Without it (no screens) the data is only kept.
    static inline SessionStatic<std::function<void(const std::string&)>> pushPopup;
    // Set by the run: the coins of the run just played (the double-coins gift pays them again).
    static inline SessionStatic<std::function<int()>> runCoins;

    // The gift last handed over (tests and the report).
    FreeRewardType pending = FreeRewardType::notset;
    int handed = 0;

  private:
    static int RunCoins();
    static void Push();
    std::optional<FreeRewardPopupData> _popupData;
};

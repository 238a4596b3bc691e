#pragma once
// The key price of the save-me offer after a crash and the state of a key purchase opened from it. The
// price starts at 2 in every run and doubles with each save-me that goes through in the same run. While
// an in-game purchase runs, the run clock and the speed curve stand still.
#include "platform/session_state.h"

class SaveMeManager {
  public:
    static inline SessionStatic<int> _numberOfUsedKeysInCurrentRun = 1;
    static inline SessionStatic<bool> IS_PURCHASE_MADE_FROM_INGAME = false;
    static inline SessionStatic<bool> IS_PURCHASE_RUNNING_INGAME = false;

    [[nodiscard]] static int GetNumberOfKeysToSaveMe() { return _numberOfUsedKeysInCurrentRun; }
    // A price below 1 becomes 2; any other price doubles.
    static void IncrementNumberOfUsedKeys();
    static void ResetSaveMeForNewRun() { _numberOfUsedKeysInCurrentRun = 2; }
    // The not-enough-keys popup was given up: the run's revive is skipped.
    static void SkipReviveIfPurchaseFailed();
    // Keys were bought from the not-enough-keys popup: pays the price and revives when they now suffice.
    static void SendReviveIfPurchaseSucceeded();
    // Back to the state of a fresh application (tests).
    static void Reset();
};

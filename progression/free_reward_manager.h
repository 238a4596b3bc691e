#pragma once
// Gifts of coins, keys and power-ups pass through here to the free-reward popup.
#include "platform/session_state.h"

enum class FreeRewardType { viewcoins, viewkeys };

class FreeRewardManager {
  public:
    static FreeRewardManager& Instance() {
        static SessionStatic<FreeRewardManager> instance;
        return instance;
    }
    void SetFreeRewardType(FreeRewardType type) {
        pending = type;
        ++handed;
    }
    FreeRewardType pending = FreeRewardType::viewcoins;
    int handed = 0;
};

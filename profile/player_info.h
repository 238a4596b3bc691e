#pragma once
// The player's profile: everything that persists between runs. This first form holds what the run needs
// (the chosen character and outfit, owned upgrades, the score multiplier) and lives in memory only.
#include "catalogues/prop_type.h"

class PlayerInfo {
  public:
    static PlayerInfo& Instance();
    static void ResetInstance();

    int currentCharacter = 0;
    int currentThemeIndex = 0;
    int scoreMultiplier = 1;

    [[nodiscard]] int GetUpgradeAmount(PropType type) const;
    void ConvertHeadstartsToMegaHeadstarts() {}
    bool shouldShowDuelsBreadcrumb = true;
    long long lastTimeAppWasUpdatedOrInstalled = 0;
    long long firstInstallDate = 0;
};

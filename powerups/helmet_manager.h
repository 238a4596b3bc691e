#pragma once
// What the board asks of the player's helmets: the equipped type and which of its custom themes are on.
#include "catalogues/helmet_enums.h"

class HelmetManager {
  public:
    [[nodiscard]] static Helmets_HelmType CurrentlyEquippedHelmet();
    // Whether the helmet's theme at screen position themeIndex (0 or 1) is owned and switched on; false
    // when the helmet has no themes or no theme at that position.
    [[nodiscard]] static bool IsCustomSetEquippedForHelm(Helmets_HelmType helmType, int themeIndex);
};

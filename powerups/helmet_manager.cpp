/*
 * Answers from the player's profile and the theme catalogue, and keeps no state of its own.
 */
#include "powerups/helmet_manager.h"

#include "catalogues/helmet_themes.h"
#include "profile/player_info.h"

Helmets_HelmType HelmetManager::CurrentlyEquippedHelmet() {
    return PlayerInfo::Instance().currentHelmet();
}

bool HelmetManager::IsCustomSetEquippedForHelm(Helmets_HelmType helmType, int themeIndex) {
    const std::vector<HelmetTheme>* themes = HelmetThemes::Find(helmType);
    if (!themes) return false;
    // The position is matched against uiOrder, not the list index, and the first match decides.
    for (const HelmetTheme& theme : *themes)
        if (static_cast<int>(theme.uiOrder) == themeIndex)
            return PlayerInfo::Instance().helmetUserData().IsThemeActive(helmType, theme.identifier);
    return false;
}

#pragma once
// Per helmet, the owned, active and seen flags of its themes, as the profile stores them.
#include <map>
#include <string>
#include <string_view>

#include "catalogues/helmet_enums.h"

class HelmetUserData {
  public:
    struct UserData {
        bool ownsTheme = false;
        bool isThemeActive = false;
        bool themeHasBeenSeen = false;
    };
    HelmetUserData() = default;
    // Reads the stored text; a malformed piece is dropped with a logged error, the others are kept.
    explicit HelmetUserData(std::string_view text);

    [[nodiscard]] std::string UserDataToString() const;
    void SetOwned(Helmets_HelmType helm, HelmetThemes_ThemeIdentifier theme);
    [[nodiscard]] const std::map<Helmets_HelmType, std::map<HelmetThemes_ThemeIdentifier, UserData>>&
    userData() const {
        return _userData;
    }
    // Set by any change and never cleared.
    [[nodiscard]] bool IsDirty() const { return _dirty; }

  private:
    std::map<Helmets_HelmType, std::map<HelmetThemes_ThemeIdentifier, UserData>> _userData;
    bool _dirty = false;
};

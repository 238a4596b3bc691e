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

    // The stored flag; false for the theme `none` and for a helmet or theme without an entry.
    [[nodiscard]] bool IsThemeOwned(Helmets_HelmType helm, HelmetThemes_ThemeIdentifier theme) const;
    [[nodiscard]] bool IsThemeActive(Helmets_HelmType helm, HelmetThemes_ThemeIdentifier theme) const;
    [[nodiscard]] bool HasThemeBeenSeen(Helmets_HelmType helm, HelmetThemes_ThemeIdentifier theme) const;
    // Each marks the data dirty; the theme `none` is refused with a logged error. A theme bought is seen:
    // a new entry starts owned and seen but not active.
    void SetThemeOwned(Helmets_HelmType helm, HelmetThemes_ThemeIdentifier theme);
    // Only an owned theme can be switched; activating one theme leaves the other as it is.
    void SetThemeActive(Helmets_HelmType helm, HelmetThemes_ThemeIdentifier theme, bool active);
    void SetThemeSeen(Helmets_HelmType helm, HelmetThemes_ThemeIdentifier theme, bool seen);

    [[nodiscard]] const std::map<Helmets_HelmType, std::map<HelmetThemes_ThemeIdentifier, UserData>>&
    userData() const {
        return _userData;
    }
    // Set by any change and never cleared.
    [[nodiscard]] bool IsDirty() const { return _dirty; }

  private:
    static constexpr size_t kMaxThemesPerHelm = 2;
    // The entry of the theme, created from `fresh` when missing; nothing when the helmet has no room.
    UserData* Slot(Helmets_HelmType helm, HelmetThemes_ThemeIdentifier theme, UserData fresh);
    [[nodiscard]] const UserData* Entry(Helmets_HelmType helm, HelmetThemes_ThemeIdentifier theme) const;
    std::map<Helmets_HelmType, std::map<HelmetThemes_ThemeIdentifier, UserData>> _userData;
    bool _dirty = false;
};

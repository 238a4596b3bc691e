#pragma once
// The helmet boards' optional outfits, per helmet type in file order, and the lookups the helmet screen,
// the board and the reward celebration make in them. Loaded once at start from "Text/HelmetThemes".
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "catalogues/helmet_enums.h"
#include "catalogues/helmet_theme.h"
#include "catalogues/helmets.h"
#include "platform/session_state.h"

class HelmetThemes {
  public:
    using ThemeIdentifier = HelmetThemes_ThemeIdentifier;
    using UIOrder = HelmetThemes_UIOrder;
    using HelmetTheme = ::HelmetTheme;

    static constexpr std::string_view kResource = "Text/HelmetThemes";

    [[nodiscard]] static const std::map<Helmets::HelmType, std::vector<HelmetTheme>>& helmetThemes() {
        return helmetThemes_;
    }
    // The helmet's list, or nothing when it has no entry.
    [[nodiscard]] static const std::vector<HelmetTheme>* Find(Helmets::HelmType helmType);

    // The identifier of the helmet's first theme at screen position `tIndex`; `none` when it has no such
    // theme. A negative index is logged and gives `valorTheme01`.
    [[nodiscard]] static ThemeIdentifier GetThemeIdentifier(Helmets::HelmType helmType, int tIndex);
    // The shown name of the ability `power` of the helmet's first theme that has it; empty, with a logged
    // error, when no theme of the helmet has it.
    [[nodiscard]] static std::string GetHelmPowerName(Helmets::HelmType helm, Helmet_HelmAbility power);

    // False, with the reason logged, for a missing, empty or malformed file or a name that is not a
    // helmet type (the helmets read before it stay). A helmet listed twice, a theme list that is not a
    // JSON text holding an array of texts, or a bad theme throws CatalogueLoadError.
    static bool Load();
    static bool LoadFromText(std::string_view text);
    static void Reset() { helmetThemes_.clear(); }

  private:
    static inline SessionStatic<std::map<Helmets::HelmType, std::vector<HelmetTheme>>> helmetThemes_;
};

#pragma once
// One optional outfit of a helmet board: its price and unlock rule, the colours of its button, the
// ability it adds (or looks only) and its place in the helmet screen.
#include <string>
#include <string_view>

#include "catalogues/color32.h"
#include "catalogues/enum_names.h"
#include "catalogues/helmet_enums.h"
#include "catalogues/helmets.h"
#include "core/language_key.h"

// The position of a theme in the helmet screen; the screen addresses a helmet's themes by its value.
enum class HelmetThemes_UIOrder {
    First,
    Second,
    Count  // not a member: the number of members
};

struct HelmetTheme {
    int price = 0;
    Helmets::UnlockType unlockType = Helmets::UnlockType::alwaysUnlocked;
    Color32 buttonBgColor;
    Color32 buttonIconColor;
    LanguageKey powerName = LanguageKey::NULL_KEY;
    HelmetThemes_UIOrder uiOrder = HelmetThemes_UIOrder::First;
    Helmet_HelmAbility power = Helmet_HelmAbility::None;
    HelmetThemes_ThemeIdentifier identifier = HelmetThemes_ThemeIdentifier::none;
    std::string iconName;

    // The theme's text must hold a JSON object; a member of the wrong JSON type, or a colour with a part
    // that is not a byte, throws CatalogueLoadError. A name that is no member of its enumeration is logged
    // and leaves the field at its default.
    [[nodiscard]] static HelmetTheme Parse(std::string_view json);
    [[nodiscard]] static std::string ToJson(const HelmetTheme& theme);
    // "alpha,blue,green,red" in decimal.
    [[nodiscard]] static std::string ColorToString(Color32 color);
    // Exactly four parts, each a byte; another number of parts gives all four bytes 0, and a part that is
    // not a byte throws CatalogueLoadError.
    [[nodiscard]] static Color32 StringToColor(std::string_view text);
};

template <>
struct EnumNames<HelmetThemes_UIOrder> {
    static constexpr EnumNameTable<HelmetThemes_UIOrder> names = {"First", "Second"};
};
static_assert(enum_names::TableIsComplete<HelmetThemes_UIOrder>());

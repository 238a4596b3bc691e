#pragma once
// The helmet boards: name, board model, price and unlock rule of each type, and the order in which the
// shop shows them. Loaded once at start from "Text/Helm" and "Text/HelmOrder"; read-only afterwards.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogues/enum_names.h"
#include "catalogues/helmet_enums.h"
#include "core/language_key.h"
#include "platform/session_state.h"

class Helmets {
  public:
    using HelmType = Helmets_HelmType;
    enum class UnlockType {
        alwaysUnlocked,
        free,
        coins,
        hiddenUntillUnlocked,
        keys,
        Count  // not a member: the number of members
    };

    struct Helm {
        LanguageKey name = LanguageKey::NULL_KEY;
        std::string helmModelName;
        int price = 0;
        UnlockType unlockType = UnlockType::alwaysUnlocked;
        LanguageKey description = LanguageKey::NULL_KEY;

        // The record's text must hold a JSON object; a member of the wrong JSON type throws
        // CatalogueLoadError. A name that is no member of its enumeration is logged and leaves the field at
        // its default, so one mistyped key costs one text, not the catalogue.
        [[nodiscard]] static Helm Parse(std::string_view json);
        [[nodiscard]] static std::string ToJson(const Helm& helm);
    };

    static constexpr std::string_view path = "Text/Helm";
    static constexpr std::string_view kOrderResource = "Text/HelmOrder";

    // In file order.
    [[nodiscard]] static const std::vector<std::pair<HelmType, Helm>>& helmData() { return helmData_; }
    // The shop order.
    [[nodiscard]] static const std::vector<HelmType>& helmOrder() { return helmOrder_; }
    [[nodiscard]] static const Helm* Find(HelmType type);

    // False, with the reason logged, for a missing, empty or malformed file, a name that is not a helmet
    // type or a helmet listed twice; the entries read before the fault stay. A record of the wrong JSON
    // type throws CatalogueLoadError.
    static bool Load();
    // The same from texts instead of the resources (tests, fuzzing).
    static bool LoadFromText(std::string_view helmFile, std::string_view orderFile);
    static void Reset();

  private:
    static bool LoadHelms(std::string_view text);
    static bool LoadOrder(std::string_view text);
    static inline SessionStatic<std::vector<std::pair<HelmType, Helm>>> helmData_;
    static inline SessionStatic<std::vector<HelmType>> helmOrder_;
};

template <>
struct EnumNames<Helmets::UnlockType> {
    static constexpr EnumNameTable<Helmets::UnlockType> names = {"alwaysUnlocked", "free", "coins",
                                                                 "hiddenUntillUnlocked", "keys"};
};
static_assert(enum_names::TableIsComplete<Helmets::UnlockType>());

#pragma once
// The upgrade catalogue: one record per power-up or consumable kind, loaded once at start from
// "Text/Upgrades" and read-only afterwards.
#include <map>
#include <string_view>

#include "catalogues/prop_type.h"
#include "catalogues/upgrade.h"
#include "platform/session_state.h"

class Upgrades {
  public:
    static constexpr std::string_view kResource = "Text/Upgrades";

    [[nodiscard]] static const std::map<PropType, Upgrade>& upgrades() { return upgrades_; }
    [[nodiscard]] static const Upgrade* Find(PropType type);

    // The resource must exist and hold a JSON object; anything wrong throws CatalogueLoadError.
    static void LoadFile();
    static const std::map<PropType, Upgrade>& Load();
    static const std::map<PropType, Upgrade>& LoadFromText(std::string_view text);
    static void Reset() { upgrades_.clear(); }

  private:
    static inline SessionStatic<std::map<PropType, Upgrade>> upgrades_;
};

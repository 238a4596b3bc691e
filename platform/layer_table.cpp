/*
 * Translates between layer names and layer numbers through one fixed table, in which an entry's
 * position is its layer number. NameToLayer searches the table from the start and LayerToName
 * indexes it directly. Neither changes any state, so they can be called in any order.
 */
#include "platform/layer_table.h"

#include <array>

namespace {
// The order matters: inserting or removing an entry renumbers the layers after it. Water is layer
// 4 and HighPriority layer 16. More than kCount entries would not compile, while fewer would leave
// the remaining ones as empty views.
constexpr std::array<std::string_view, LayerTable::kCount> kNames = {"Default",
                                                                     "TransparentFX",
                                                                     "Ignore Raycast",
                                                                     "",
                                                                     "Water",
                                                                     "UI",
                                                                     "",
                                                                     "",
                                                                     "HitBounceOnly",
                                                                     "KeepOnHelmet",
                                                                     "3DGUI",
                                                                     "CELEBRATION",
                                                                     "2DGUI",
                                                                     "2DOVERLAY",
                                                                     "Character",
                                                                     "Pickup",
                                                                     "HighPriority",
                                                                     "",
                                                                     "",
                                                                     "",
                                                                     "",
                                                                     "",
                                                                     "",
                                                                     "",
                                                                     "",
                                                                     "",
                                                                     "",
                                                                     "",
                                                                     "",
                                                                     "",
                                                                     "",
                                                                     ""};
}  // namespace

int LayerTable::NameToLayer(std::string_view name) {
    // Turned away before the search, so that an empty name cannot match a table entry without a
    // name.
    if (name.empty()) return -1;
    // The comparison is exact and case-sensitive: "UI" gives 5, but "ui" does not match that
    // entry. If a name stood in the table twice, the lower number would win.
    for (int i = 0; i < kCount; ++i)
        if (kNames[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string_view LayerTable::LayerToName(int layer) {
    // Numbers outside 0 to 31 give an empty view instead of reading past the table.
    if (layer < 0 || layer >= kCount) return {};
    // The view points at a string literal, so it stays valid for the whole run of the program.
    return kNames[static_cast<size_t>(layer)];
}

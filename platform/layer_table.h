#pragma once
// The engine's named layers. Scene data names layers by these names (or by number); layer 16 marks
// high-priority track objects.
#include <string_view>

class LayerTable {
  public:
    static constexpr int kCount = 32;
    // The layer index of name, or -1 when no layer has that name.
    [[nodiscard]] static int NameToLayer(std::string_view name);
    [[nodiscard]] static std::string_view LayerToName(int layer);
};

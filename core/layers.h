#pragma once
// The engine layer numbers of the layers the game names.
#include <string_view>

class Layers {
  public:
    static Layers& Instance();
    static void Init();
    [[nodiscard]] static int FindLayer(std::string_view name);

    int Default = -1, HitBounceOnly = -1, KeepOnHelmet = -1, _3DGUI = -1, CELEBRATION = -1, _2DGUI = -1,
        _2DOVERLAY = -1;

  private:
    Layers();
};

#pragma once
// The column of power-up timers on the in-run display: one slot per active power-up (newest first),
// even slots in the bottom-left corner and odd ones in the bottom-right, each a bar of the time left
// and the power-up's name. Slots are made once and reused.
#include <array>
#include <string>

#include "catalogues/prop_type.h"
#include "platform/ui/ui_widget.h"

class UILabel;
class UIProgressBar;
class UISprite;

class UIPowerupHandler : public UIWidget {
  public:
    static constexpr int kSlots = 6;
    int _bottomOffset = 5;
    int _screenOffset = 26;
    Vector2 slotSize{180.0f, 44.0f};

    void Awake() override;
    void Update() override;
    // How many slots are showing (tests).
    [[nodiscard]] int visibleSlots() const;
    [[nodiscard]] static const std::string& DisplayName(PropType type);
    // The badge drawn beside the power-up's timer.
    [[nodiscard]] static std::string_view IconName(PropType type);

  private:
    struct Slot {
        UIWidget* container = nullptr;
        UIProgressBar* bar = nullptr;
        UILabel* label = nullptr;
        UISprite* icon = nullptr;
        PropType shown = PropType::_notset;
    };
    std::array<Slot, kSlots> slots_{};
};

#pragma once
// The column of power-up timers on the in-run display: one slot per active power-up (newest first),
// even slots in the bottom-left corner and odd ones in the bottom-right, each the power-up's icon, a bar
// of the time left and its name. A timer past its end (the helmet's cool-down, a jetpack still flying)
// hides its bar and pulses its icon; the score doubler's slot makes the multiplier label glow green. In the
// colour-safe look the pulsing slot also says so in a word after the name.
// Slots are made once and reused.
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
    // The badge drawn beside the power-up's timer: the upgrade catalogue's icon when the sprite sheet has
    // it, else the game's own badge for the kind.
    [[nodiscard]] static std::string_view IconName(PropType type);
    // The icon's tint for a timer with that time left: white while it runs, pulsing between grey and
    // white (twice a second) once it is past its end.
    [[nodiscard]] static Vector4 IconColor(float timeLeft);
    // Bottom offset of a slot, in pixels, for the power-up at index n of the active list: two slots share
    // a row, the newest on top.
    [[nodiscard]] float SlotY(int n) const;
    static constexpr Vector4 kPulseGrey{0.5f, 0.5f, 0.5f, 1.0f};
    // The bar's fill for a timer with that time left: steady blue, then in its last kWarningSeconds it
    // blinks towards orange and half-transparent, faster as the end nears, so the end is seen coming
    // without reading the bar (a blink, not only a colour).
    [[nodiscard]] static Vector4 BarColor(float timeLeft);
    static constexpr float kWarningSeconds = 3.0f;
    static constexpr Vector4 kBarBlue{0.35f, 0.85f, 1.0f, 1.0f};
    static constexpr Vector4 kBarWarning{1.0f, 0.55f, 0.15f, 0.45f};

    struct Slot {
        UIWidget* container = nullptr;
        UIProgressBar* bar = nullptr;
        UILabel* label = nullptr;
        UISprite* icon = nullptr;
        PropType shown = PropType::_notset;
        bool endingWord = false;  // colour-safe: the name carries "ending" while the icon pulses
    };
    // Slot k, counted from the newest power-up (tests).
    [[nodiscard]] const Slot& slot(int k) const { return slots_.at(static_cast<size_t>(k)); }

  private:
    void StartDoublerGlow();
    void StopDoublerGlow();
    std::array<Slot, kSlots> slots_{};
    UILabel* multiplierLabel_ = nullptr;  // the screen's, for the doubler's glow
    bool doublerGlow_ = false;
};

#pragma once
// Options that let more people play, kept in the preferences store beside the sound option: less motion
// (no camera shake, no field-of-view pulses, no speed lines), a colour-safe look (nothing told by colour
// alone), left-handed placement of the in-run buttons, and the size of the interface's text. Each is
// read once, written at every change, and announced so the game applies it at once.
#include <array>

#include "platform/event.h"
#include "platform/session_state.h"

class AccessibilityOptions {
  public:
    [[nodiscard]] static bool reducedMotion();
    static void SetReducedMotion(bool on);
    [[nodiscard]] static bool colourSafe();
    static void SetColourSafe(bool on);
    [[nodiscard]] static bool leftHanded();
    static void SetLeftHanded(bool on);
    // The interface's scale: 1 is the designed size; kept within [kMinUiScale, kMaxUiScale].
    [[nodiscard]] static float uiScale();
    static void SetUiScale(float scale);

    static constexpr float kMinUiScale = 0.85f;
    static constexpr float kMaxUiScale = 1.3f;
    // The text sizes the settings offer, smallest first; 1 is the second.
    static constexpr std::array<float, 4> kUiScaleSteps{kMinUiScale, 1.0f, 1.15f, kMaxUiScale};
    // The offered size nearest to the scale in use.
    [[nodiscard]] static int uiScaleStep();
    // The next offered size, back to the smallest after the largest.
    static void NextUiScaleStep();

    // Raised after any option changed.
    static inline SessionStatic<Event<>> OnChanged;

    // Forgets what was read (tests, a new data directory).
    static void Reset();

  private:
    static void LoadIfNeeded();
    static inline SessionStatic<bool> loaded_ = false;
    static inline SessionStatic<bool> reducedMotion_ = false;
    static inline SessionStatic<bool> colourSafe_ = false;
    static inline SessionStatic<bool> leftHanded_ = false;
    static inline SessionStatic<float> uiScale_ = 1.0f;
};

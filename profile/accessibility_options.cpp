/*
 * Keeps four player options in static fields that mirror the preferences store. The first getter
 * or setter call fills all the fields at once, and later reads come from memory. A setter changes
 * its field and the stored value before it raises OnChanged, so a listener that calls the getter
 * sees the new value.
 */
#include "profile/accessibility_options.h"

#include <algorithm>
#include <cmath>

#include "platform/prefs.h"

namespace {
constexpr const char* kReducedMotion = "OPTION_REDUCED_MOTION";
constexpr const char* kColourSafe = "OPTION_COLOUR_SAFE";
constexpr const char* kLeftHanded = "OPTION_LEFT_HANDED";
constexpr const char* kUiScale = "OPTION_UI_SCALE";

float ClampScale(float scale) {
    // NaN compares false with both limits, so std::clamp would let it through; infinities also
    // become 1 here, while a finite 2.0 becomes 1.3.
    if (!std::isfinite(scale)) return 1.0f;
    return std::clamp(scale, AccessibilityOptions::kMinUiScale, AccessibilityOptions::kMaxUiScale);
}
}  // namespace

void AccessibilityOptions::LoadIfNeeded() {
    if (loaded_) return;
    reducedMotion_ = PlayerPrefs::GetInt(kReducedMotion, 0) != 0;
    colourSafe_ = PlayerPrefs::GetInt(kColourSafe, 0) != 0;
    leftHanded_ = PlayerPrefs::GetInt(kLeftHanded, 0) != 0;
    uiScale_ = ClampScale(PlayerPrefs::GetFloat(kUiScale, 1.0f));
    loaded_ = true;
}

bool AccessibilityOptions::reducedMotion() {
    LoadIfNeeded();
    return reducedMotion_;
}
bool AccessibilityOptions::colourSafe() {
    LoadIfNeeded();
    return colourSafe_;
}
bool AccessibilityOptions::leftHanded() {
    LoadIfNeeded();
    return leftHanded_;
}
float AccessibilityOptions::uiScale() {
    LoadIfNeeded();
    return uiScale_;
}

void AccessibilityOptions::SetReducedMotion(bool on) {
    LoadIfNeeded();
    reducedMotion_ = on;
    PlayerPrefs::SetInt(kReducedMotion, on ? 1 : 0);
    OnChanged();
}
void AccessibilityOptions::SetColourSafe(bool on) {
    LoadIfNeeded();
    colourSafe_ = on;
    PlayerPrefs::SetInt(kColourSafe, on ? 1 : 0);
    OnChanged();
}
void AccessibilityOptions::SetLeftHanded(bool on) {
    LoadIfNeeded();
    leftHanded_ = on;
    PlayerPrefs::SetInt(kLeftHanded, on ? 1 : 0);
    OnChanged();
}
void AccessibilityOptions::SetUiScale(float scale) {
    LoadIfNeeded();
    uiScale_ = ClampScale(scale);
    PlayerPrefs::SetFloat(kUiScale, uiScale_);
    OnChanged();
}

int AccessibilityOptions::uiScaleStep() {
    const float scale = uiScale();
    int best = 0;
    // The strict comparison leaves a tie with the smaller size. A scale of 1.05 is 0.05 from 1.0
    // and 0.10 from 1.15, so the result is 1.
    for (int k = 1; k < static_cast<int>(kUiScaleSteps.size()); ++k)
        if (std::abs(kUiScaleSteps[static_cast<size_t>(k)] - scale) <
            std::abs(kUiScaleSteps[static_cast<size_t>(best)] - scale))
            best = k;
    return best;
}

void AccessibilityOptions::NextUiScaleStep() {
    // From index 3 the sum 4 wraps to 0, which is 0.85.
    const auto next = static_cast<size_t>(uiScaleStep() + 1) % kUiScaleSteps.size();
    SetUiScale(kUiScaleSteps[next]);
}

void AccessibilityOptions::Reset() {
    // The stored preferences stay and no event is raised; the next getter reads the store again.
    loaded_ = false;
    reducedMotion_ = false;
    colourSafe_ = false;
    leftHanded_ = false;
    uiScale_ = 1.0f;
}

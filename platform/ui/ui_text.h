#pragma once
// The text services the UI needs but does not own: measuring (the renderer backend knows the font) and
// localizing a text key (the game knows its text table). Both are hooks with plain defaults, so the
// headless game and tests lay out text without a font.
#include <string>
#include <string_view>

class UIText {
  public:
    using MeasureFn = float (*)(std::string_view text, float pixelHeight);
    using LineHeightFn = float (*)(float pixelHeight);
    using LocalizeFn = const std::string& (*)(std::string_view key);

    // Width in pixels of the widest line of text at pixelHeight.
    [[nodiscard]] static float Measure(std::string_view text, float pixelHeight);
    // Distance between the tops of two lines at pixelHeight.
    [[nodiscard]] static float LineHeight(float pixelHeight);
    // The text of a key of the game's text table; empty when no table is hooked or the key is unknown.
    [[nodiscard]] static const std::string& Localize(std::string_view key);

    static void SetMeasure(MeasureFn measure, LineHeightFn lineHeight);
    static void SetLocalize(LocalizeFn localize);

  private:
    // Process-wide, not session state: the measure is the GL renderer's for its life, which may span
    // sessions; the localizer is wiring installed with the component types.
    static inline MeasureFn measure_ = nullptr;
    static inline LineHeightFn lineHeight_ = nullptr;
    static inline LocalizeFn localize_ = nullptr;
};

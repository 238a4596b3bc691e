#include "platform/ui/ui_text.h"

namespace {
// Without a font a glyph is taken as a little over half as wide as it is high.
constexpr float kApproximateAdvance = 0.55f;
constexpr float kApproximateLineHeight = 1.2f;
}  // namespace

float UIText::Measure(std::string_view text, float pixelHeight) {
    if (measure_) return measure_(text, pixelHeight);
    size_t widest = 0, current = 0;
    for (const char c : text) {
        if (c == '\n') {
            current = 0;
            continue;
        }
        // Continuation bytes of UTF-8 do not start a glyph.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++current;
        if (current > widest) widest = current;
    }
    return static_cast<float>(widest) * pixelHeight * kApproximateAdvance;
}

float UIText::LineHeight(float pixelHeight) {
    return lineHeight_ ? lineHeight_(pixelHeight) : pixelHeight * kApproximateLineHeight;
}

const std::string& UIText::Localize(std::string_view key) {
    static const std::string empty;
    return localize_ ? localize_(key) : empty;
}

void UIText::SetMeasure(MeasureFn measure, LineHeightFn lineHeight) {
    measure_ = measure;
    lineHeight_ = lineHeight;
}

void UIText::SetLocalize(LocalizeFn localize) {
    localize_ = localize;
}

/*
 * Raises OnChange only when the clamped value differs, so dragging on past an end does not repeat
 * it.
 */
#include "platform/ui/ui_slider.h"

void UISlider::SetValue(float v) {
    const float before = value_;
    UIProgressBar::SetValue(v);
    if (value_ != before) OnChange(value_);
}

void UISlider::SetFromPixel(Vector2 pixel) {
    const UIRect& r = screenRect();
    const float width = r.max.x - r.min.x;
    if (width > 0.0f) SetValue((pixel.x - r.min.x) / width);
}

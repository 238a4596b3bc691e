/*
 * Draws a bar as up to two rectangles, the background and over it a fill cut to the value's share
 * of the width. SetValue keeps value_ within 0 to 1, and Draw relies on that to keep the fill
 * inside the rect.
 */
#include "platform/ui/ui_progress_bar.h"

#include <cmath>
#include <string>

#include "platform/math.h"
#include "platform/sprite_sheet.h"

void UIProgressBar::LoadFields(const SceneFields& f) {
    UIWidget::LoadFields(f);
    f.Read("backColor", backColor);
    f.Read("fillColor", fillColor);
    float v = value_;
    // Goes through the virtual SetValue, so a loaded value is clamped and a derived class's
    // override runs too.
    if (f.Read("value", v)) SetValue(v);
    std::string name;
    if (f.Read("sprite", name)) spriteIndex_ = SpriteSheet::Shared().FindFor(name, f.context());
}

void UIProgressBar::SetSprite(std::string_view name) {
    spriteIndex_ = SpriteSheet::Shared().FindFor(name, gameObject().name);
}

void UIProgressBar::SetValue(float v) {
    value_ = Mathf::Clamp01(v);
}

void UIProgressBar::Draw(UIDrawList& out) const {
    const Sprite* image = SpriteSheet::Shared().Get(spriteIndex_);
    const auto style = [&](RectItem& item) {
        if (!image) return;
        item.sprite = static_cast<int16_t>(spriteIndex_);
        item.sliced = image->sliced();
        item.borderScale = 0.5f * std::abs(drawScale().y);
    };
    const UIRect& r = screenRect();
    if (backColor.a > 0.0f) style(out.AddRect(r, Vector4(Vector3(backColor), backColor.a * drawAlpha())));
    if (value_ <= 0.0f) return;
    UIRect fill = r;
    // A rect from x 100 to 300 with value 0.25 is filled up to x 150.
    fill.max.x = r.min.x + (r.max.x - r.min.x) * value_;
    style(out.AddRect(fill, Vector4(Vector3(fillColor), fillColor.a * drawAlpha())));
}

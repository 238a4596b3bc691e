#include "platform/ui/ui_sprite.h"

#include <algorithm>
#include <string>

#include "platform/math.h"
#include "platform/sprite_sheet.h"

void UISprite::LoadFields(const SceneFields& f) {
    UIWidget::LoadFields(f);
    f.Read("color", color);
    f.Read("fillAmount", fillAmount);
    std::string s;
    if (f.Read("fillType", s))
        fillType = s == "Horizontal" ? FillType::Horizontal
                   : s == "Radial"   ? FillType::Radial
                                     : FillType::None;
    if (f.Read("shape", s)) shape = s == "Ellipse" ? Shape::Ellipse : Shape::Rect;
    f.Read("borderScale", borderScale);
    // "type" names the component in a scene file, so the image's own kind has a name of its own.
    if (f.Read("imageType", s)) sliced = s != "Simple";
    // Not attached to its object yet: an unknown name is reported with the scene file's place.
    if (f.Read("sprite", s)) spriteIndex_ = SpriteSheet::Shared().FindFor(s, f.context());
}

void UISprite::SetSprite(std::string_view name) {
    spriteIndex_ = SpriteSheet::Shared().FindFor(name, gameObject().name);
}

void UISprite::Draw(UIDrawList& out) const {
    // A plain image that is a background band reaches the screen's edges past the safe area; a bar that
    // fills keeps its measured rect.
    DrawWith(out, color, fillType == FillType::None ? backdropRect() : screenRect());
}

void UISprite::DrawWith(UIDrawList& out, Vector4 tint, const UIRect& rect) const {
    const float a = tint.a * drawAlpha();
    if (a <= 0.0f) return;
    UIRect r = rect;
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    const Sprite* image = SpriteSheet::Shared().Get(spriteIndex_);
    const bool slice = image && sliced && image->sliced();
    float uCrop = 1.0f;
    if (fillType == FillType::Horizontal) {
        if (fill <= 0.0f) return;
        r.max.x = r.min.x + (r.max.x - r.min.x) * fill;
        // A sliced bar keeps its rounded ends as it shrinks; a plain image shows its left part.
        if (image && !slice) uCrop = fill;
    }
    RectItem& item = out.AddRect(r, Vector4(Vector3(tint), a));
    if (image) {
        item.sprite = static_cast<int16_t>(spriteIndex_);
        item.sliced = slice;
        item.borderScale = 0.5f * borderScale * std::abs(drawScale().y);
        item.uCrop = uCrop;
    }
    item.ellipse = !image && shape == Shape::Ellipse;
    item.rotationRadians = rotation * Mathf::Deg2Rad;
    if (fillType == FillType::Radial) item.fill = fill;
}

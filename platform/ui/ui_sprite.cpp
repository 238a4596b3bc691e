#include "platform/ui/ui_sprite.h"

#include <algorithm>

#include "platform/math.h"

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
}

void UISprite::Draw(UIDrawList& out) const {
    DrawWith(out, color, screenRect());
}

void UISprite::DrawWith(UIDrawList& out, Vector4 tint, const UIRect& rect) const {
    const float a = tint.a * drawAlpha();
    if (a <= 0.0f) return;
    UIRect r = rect;
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fillType == FillType::Horizontal) {
        if (fill <= 0.0f) return;
        r.max.x = r.min.x + (r.max.x - r.min.x) * fill;
    }
    RectItem& item = out.AddRect(r, Vector4(Vector3(tint), a));
    item.ellipse = shape == Shape::Ellipse;
    item.rotationRadians = rotation * Mathf::Deg2Rad;
    if (fillType == FillType::Radial) item.fill = fill;
}

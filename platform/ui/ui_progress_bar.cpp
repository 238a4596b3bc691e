#include "platform/ui/ui_progress_bar.h"

#include "platform/math.h"

void UIProgressBar::LoadFields(const SceneFields& f) {
    UIWidget::LoadFields(f);
    f.Read("backColor", backColor);
    f.Read("fillColor", fillColor);
    float v = value_;
    if (f.Read("value", v)) SetValue(v);
}

void UIProgressBar::SetValue(float v) {
    value_ = Mathf::Clamp01(v);
}

void UIProgressBar::Draw(UIDrawList& out) const {
    const UIRect& r = screenRect();
    if (backColor.a > 0.0f) out.AddRect(r, Vector4(Vector3(backColor), backColor.a * drawAlpha()));
    if (value_ <= 0.0f) return;
    UIRect fill = r;
    fill.max.x = r.min.x + (r.max.x - r.min.x) * value_;
    out.AddRect(fill, Vector4(Vector3(fillColor), fillColor.a * drawAlpha()));
}

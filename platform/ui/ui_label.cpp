#include "platform/ui/ui_label.h"

#include <algorithm>

#include "platform/ui/ui_text.h"

void UILabel::LoadFields(const SceneFields& f) {
    UIWidget::LoadFields(f);
    f.Read("text", text);
    f.Read("key", key);
    f.Read("fontSize", fontSize);
    f.Read("color", color);
    f.Read("shadow", shadow);
    f.Read("shrinkToFit", shrinkToFit);
    std::string a;
    if (f.Read("align", a))
        align = a == "Left" ? TextAlign::Left : a == "Right" ? TextAlign::Right : TextAlign::Center;
}

void UILabel::Awake() {
    if (!key.empty()) SetKey(key);
    // Labels refreshed with numbers keep their storage.
    text.reserve(32);
}

void UILabel::SetKey(const std::string& textKey) {
    key = textKey;
    const std::string& value = UIText::Localize(textKey);
    if (!value.empty()) text.assign(value);
}

float UILabel::FittedPixelHeight() const {
    float h = fontSize * drawScale().y;
    if (shrinkToFit && !text.empty()) {
        const float width = UIText::Measure(text, h);
        const float room = screenRect().size().x;
        if (width > room && width > 0.0f && room > 0.0f) h *= room / width;
    }
    return h;
}

void UILabel::Draw(UIDrawList& out) const {
    if (text.empty() || color.a <= 0.0f) return;
    const float h = FittedPixelHeight();
    const UIRect& r = screenRect();
    int lines = 1;
    for (const char c : text) lines += c == '\n' ? 1 : 0;
    const float lineHeight = UIText::LineHeight(h);
    const float top = r.centre().y - lineHeight * static_cast<float>(lines) * 0.5f;
    const float x = align == TextAlign::Left ? r.min.x : align == TextAlign::Right ? r.max.x : r.centre().x;
    TextItem& t =
        out.AddText(text, Vector2(x, top), h, Vector4(Vector3(color), color.a * drawAlpha()), align);
    t.shadow = shadow;
}

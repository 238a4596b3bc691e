/*
 * Works out the height and line breaks that fit a label's text to its rect, then emits it as one
 * text item. Draw takes the height from FittedPixelHeight and the string from DrawnText; when
 * wrapping, both go through Rewrap, whose cached result makes the second call a mere comparison. A
 * label that doesn't wrap is measured again at each draw.
 */
#include "platform/ui/ui_label.h"

#include <algorithm>

#include "platform/ui/ui_root.h"
#include "platform/ui/ui_text.h"

void UILabel::LoadFields(const SceneFields& f) {
    UIWidget::LoadFields(f);
    f.Read("text", text);
    f.Read("key", key);
    f.Read("fontSize", fontSize);
    f.Read("color", color);
    f.Read("shadow", shadow);
    f.Read("shrinkToFit", shrinkToFit);
    f.Read("wrap", wrap);
    std::string a;
    // Any other word means Center; without the field the current alignment stays.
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
    // An empty result leaves the text already set in place.
    if (!value.empty()) text.assign(value);
}

float UILabel::BasePixelHeight() const {
    const float designed = fontSize * drawScale().y;
    const float scale = UIRoot::textScale;
    // A zero, negative or NaN scale counts as no scaling.
    if (!(scale > 0.0f) || scale == 1.0f) return designed;
    const float scaled = designed * scale;
    // Larger text stops at the rect's height (or the designed size when that is taller already).
    if (scale > 1.0f && shrinkToFit) return std::min(scaled, std::max(designed, screenRect().size().y));
    return scaled;
}

float UILabel::FittedPixelHeight() const {
    if (wrap) {
        Rewrap();
        return wrappedHeight_;
    }
    float h = BasePixelHeight();
    if (shrinkToFit && !text.empty()) {
        const float width = UIText::Measure(text, h);
        const float room = screenRect().size().x;
        // Takes width to grow in step with height: 300 pixels of text in 200 of room turns height
        // 30 into 20.
        if (width > room && width > 0.0f && room > 0.0f) h *= room / width;
    }
    return h;
}

const std::string& UILabel::DrawnText() const {
    if (!wrap) return text;
    Rewrap();
    return wrapped_;
}

void UILabel::Rewrap() const {
    const float base = BasePixelHeight();
    const Vector2 room = screenRect().size();
    // The base height is compared too, so a new font size or text scale also lays the text out
    // again. The initial -1 values match no real rect, which forces the first layout.
    if (wrappedSource_ == text && wrappedRoom_ == room && wrappedBase_ == base) return;
    wrappedSource_ = text;
    wrappedRoom_ = room;
    wrappedBase_ = base;
    // Greedy lines at a height; a smaller height when they would overflow the rect (a few tries).
    const auto layout = [&](float h) {
        wrapped_.clear();
        size_t lineStart = 0;
        for (size_t start = 0; start <= text.size();) {
            size_t end = text.find_first_of(" \n", start);
            if (end == std::string::npos) end = text.size();
            const std::string_view word(text.data() + start, end - start);
            // The first word of a line goes in unmeasured, so a word too wide for the rect gets a
            // line to itself instead of being split.
            if (wrapped_.size() > lineStart) {
                const std::string_view line(wrapped_.data() + lineStart, wrapped_.size() - lineStart);
                std::string candidate(line);
                candidate.append(" ").append(word);
                if (UIText::Measure(candidate, h) > room.x) {
                    wrapped_.push_back('\n');
                    lineStart = wrapped_.size();
                } else {
                    wrapped_.push_back(' ');
                }
            }
            wrapped_.append(word);
            // A line break in the text is kept, and lineStart moves past it so that the next width
            // test measures the new line alone.
            if (end < text.size() && text[end] == '\n') {
                wrapped_.push_back('\n');
                lineStart = wrapped_.size();
            }
            start = end + 1;
        }
    };
    float h = base;
    // Each failed try takes a tenth off, 40 to 36 to 32.4, and breaks the lines anew because
    // smaller text fits more words on each. Twelve failures leave about 28% of the base height.
    // Without shrinkToFit the first layout stands.
    for (int attempt = 0; attempt < 12; ++attempt) {
        layout(h);
        int lines = 1;
        for (const char c : wrapped_) lines += c == '\n' ? 1 : 0;
        if (!shrinkToFit || UIText::LineHeight(h) * static_cast<float>(lines) <= room.y) break;
        h *= 0.9f;
    }
    // A single word wider than the rect still fits by shrinking.
    const float width = UIText::Measure(wrapped_, h);
    if (shrinkToFit && width > room.x && width > 0.0f && room.x > 0.0f) h *= room.x / width;
    wrappedHeight_ = h;
}

void UILabel::Draw(UIDrawList& out) const {
    if (text.empty() || color.a <= 0.0f) return;
    const float h = FittedPixelHeight();
    const std::string& shown = DrawnText();
    const UIRect& r = screenRect();
    int lines = 1;
    for (const char c : shown) lines += c == '\n' ? 1 : 0;
    const float lineHeight = UIText::LineHeight(h);
    // Centres the whole block: two lines of 20 in a rect centred at 50 start at 30.
    const float top = r.centre().y - lineHeight * static_cast<float>(lines) * 0.5f;
    const float x = align == TextAlign::Left ? r.min.x : align == TextAlign::Right ? r.max.x : r.centre().x;
    TextItem& t =
        out.AddText(shown, Vector2(x, top), h, Vector4(Vector3(color), color.a * drawAlpha()), align);
    t.shadow = shadow;
}

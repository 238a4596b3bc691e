#pragma once
// The UI's view of the frame's render list while it is filled: every item gets the next drawing order,
// so that items come out in the order the widgets were visited (panels by depth, then tree order).
#include <string_view>

#include "platform/render_list.h"

struct UIRect {
    Vector2 min{0.0f}, max{0.0f};
    [[nodiscard]] Vector2 size() const { return max - min; }
    [[nodiscard]] Vector2 centre() const { return (min + max) * 0.5f; }
    [[nodiscard]] bool Contains(Vector2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    [[nodiscard]] bool Overlaps(const UIRect& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
};

class UIDrawList {
  public:
    UIDrawList(RenderList& list, uint32_t firstOrder) : list_(list), order_(firstOrder) {}
    RectItem& AddRect(const UIRect& rect, Vector4 color) {
        RectItem r;
        r.min = rect.min;
        r.max = rect.max;
        r.color = color;
        r.order = order_++;
        r.clip = clip_;
        list_.rects.push_back(r);
        return list_.rects.back();
    }
    TextItem& AddText(std::string_view text, Vector2 position, float pixelHeight, Vector4 color,
                      TextAlign align) {
        TextItem& t = list_.AddText(text, position, pixelHeight, color, align);
        t.order = order_++;
        t.clip = clip_;
        return t;
    }
    // Items added from now on are cut to rect (a scroll list's window); nullptr draws them whole.
    void SetClip(const UIRect* rect) {
        if (!rect) {
            clip_ = -1;
            return;
        }
        if (clip_ >= 0) {
            const ClipRect& last = list_.clips[static_cast<size_t>(clip_)];
            if (last.min == rect->min && last.max == rect->max) return;
        }
        if (list_.clips.size() >= 32767) return;  // an absurd number of windows: draw unclipped
        list_.clips.push_back({rect->min, rect->max});
        clip_ = static_cast<int16_t>(list_.clips.size() - 1);
    }
    [[nodiscard]] uint32_t order() const { return order_; }

  private:
    RenderList& list_;
    uint32_t order_;
    int16_t clip_ = -1;
};

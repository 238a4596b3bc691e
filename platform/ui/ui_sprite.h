#pragma once
// A coloured quad or ellipse, or an image of the sprite sheet tinted by the colour, filling its rect,
// optionally only partly filled: from the left (Horizontal, a bar) or swept clockwise from twelve o'clock
// (Radial, a clock face). Images with a nine-slice border stretch their middle and keep their corners.
#include <string_view>

#include "platform/ui/ui_widget.h"

class UISprite : public UIWidget {
  public:
    enum class FillType { None, Horizontal, Radial };
    enum class Shape { Rect, Ellipse };

    Vector4 color{1.0f};
    FillType fillType = FillType::None;
    float fillAmount = 1.0f;
    Shape shape = Shape::Rect;
    // Sprite images are drawn at two texture pixels per reference pixel; this scales a sliced sprite's
    // corners on top of that.
    float borderScale = 1.0f;
    bool sliced = true;  // false stretches a bordered image whole

    // Shows the named image of the sprite sheet; an unknown name logs and keeps the plain colour.
    void SetSprite(std::string_view name);
    // The same by the sheet's index (-1: plain colour); allocates nothing, for changes during a run.
    void SetSpriteIndex(int index) { spriteIndex_ = index; }
    [[nodiscard]] int spriteIndex() const { return spriteIndex_; }

    void LoadFields(const SceneFields& fields) override;
    void Draw(UIDrawList& out) const override;

  protected:
    // Draws the sprite with another colour or rect than its own (buttons darken and shrink it while held).
    void DrawWith(UIDrawList& out, Vector4 tint, const UIRect& rect) const;

  private:
    int spriteIndex_ = -1;
};

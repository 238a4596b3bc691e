#pragma once
// A coloured quad or ellipse filling its rect, optionally only partly filled: from the left
// (Horizontal, a bar) or swept clockwise from twelve o'clock (Radial, a clock face).
#include "platform/ui/ui_widget.h"

class UISprite : public UIWidget {
  public:
    enum class FillType { None, Horizontal, Radial };
    enum class Shape { Rect, Ellipse };

    Vector4 color{1.0f};
    FillType fillType = FillType::None;
    float fillAmount = 1.0f;
    Shape shape = Shape::Rect;

    void LoadFields(const SceneFields& fields) override;
    void Draw(UIDrawList& out) const override;

  protected:
    // Draws the sprite with another colour or rect than its own (buttons darken and shrink it while held).
    void DrawWith(UIDrawList& out, Vector4 tint, const UIRect& rect) const;
};

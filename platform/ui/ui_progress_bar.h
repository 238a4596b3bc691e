#pragma once
// A bar showing a value from 0 to 1: its background, then the filled part from the left, both plain
// or drawn with a (nine-sliced) sprite of the sheet.
#include <string_view>

#include "platform/ui/ui_widget.h"

class UIProgressBar : public UIWidget {
  public:
    Vector4 backColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector4 fillColor{1.0f, 0.85f, 0.2f, 1.0f};

    // The sprite both parts are drawn with; an unknown name logs and keeps them plain.
    void SetSprite(std::string_view name);

    void LoadFields(const SceneFields& fields) override;
    void Draw(UIDrawList& out) const override;
    [[nodiscard]] float value() const { return value_; }
    // Clamped to 0..1.
    virtual void SetValue(float v);

  protected:
    float value_ = 0.0f;
    int spriteIndex_ = -1;
};

#pragma once
// A one-column table taller than its rect: dragging moves the content up and down within its bounds,
// and children outside the rect are neither drawn nor clickable.
#include "platform/ui/ui_table.h"

class UIScrollList : public UITable {
  public:
    void OnLayout() override;
    [[nodiscard]] bool IsInteractive() const override { return true; }
    [[nodiscard]] bool WantsDrag() const override { return true; }
    [[nodiscard]] bool ClipsChildren() const override { return true; }
    void OnPointerDrag(Vector2 pixel, Vector2 pixelDelta) override;
    // Reference pixels scrolled from the top (0 = first row at the top).
    [[nodiscard]] float scroll() const { return scroll_; }
    void SetScroll(float referencePixels);
    [[nodiscard]] float MaxScroll() const;

  private:
    float scroll_ = 0.0f;
};

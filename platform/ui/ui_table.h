#pragma once
// Arranges its active children in a grid of equal cells, row by row from the top left, each child's
// rect becoming its cell (children keep their own contents). Inactive children leave no gap.
#include "platform/ui/ui_widget.h"

class UITable : public UIWidget {
  public:
    int columns = 1;
    Vector2 cellSize{100.0f, 40.0f};  // reference pixels
    Vector2 spacing{0.0f};

    void LoadFields(const SceneFields& fields) override;
    void OnLayout() override;
    // The size the active children take (rows x columns of cells and the spacing between).
    [[nodiscard]] Vector2 ContentSize() const;

  protected:
    // Offset added to every cell (a scroll list moves its content with it).
    Vector2 contentOffset_{0.0f};
};

/*
 * Places child widgets in a grid by overwriting their anchors, pivot, size and position before the
 * root visits them.
 */
#include "platform/ui/ui_table.h"

#include <algorithm>

void UITable::LoadFields(const SceneFields& f) {
    UIWidget::LoadFields(f);
    f.Read("columns", columns);
    f.Read("cellSize", cellSize);
    f.Read("spacing", spacing);
}

Vector2 UITable::ContentSize() const {
    int count = 0;
    for (const Transform* child : transform().children()) count += child->gameObject.activeSelf() ? 1 : 0;
    const int cols = std::max(1, columns);
    // Rounds up so that a part-filled row counts: 7 children in 3 columns give (7 + 2) / 3 = 3
    // rows.
    const int rows = (count + cols - 1) / cols;
    const int usedCols = std::min(count, cols);
    return Vector2(usedCols * cellSize.x + std::max(0, usedCols - 1) * spacing.x,
                   rows * cellSize.y + std::max(0, rows - 1) * spacing.y);
}

void UITable::OnLayout() {
    const int cols = std::max(1, columns);
    int index = 0;
    for (Transform* child : transform().children()) {
        if (!child->gameObject.activeSelf()) continue;
        UIWidget* w = child->gameObject.GetComponent<UIWidget>();
        if (!w) continue;
        const int row = index / cols, col = index % cols;
        ++index;
        // With anchors and pivot at the top left, position is simply the cell's corner measured
        // from the table's own.
        w->anchorMin = w->anchorMax = Vector2(0.0f);
        w->pivot = Vector2(0.0f);
        w->size = cellSize;
        w->position =
            contentOffset_ + Vector2(col * (cellSize.x + spacing.x), row * (cellSize.y + spacing.y));
    }
}

/*
 * Loads a panel's fields and fills its backdrop rect, unless the panel's own colour is fully
 * transparent.
 */
#include "platform/ui/ui_panel.h"

void UIPanel::LoadFields(const SceneFields& f) {
    UIWidget::LoadFields(f);
    f.Read("depth", depth);
    f.Read("color", color);
    f.Read("blocksInput", blocksInput);
}

void UIPanel::Draw(UIDrawList& out) const {
    if (color.a <= 0.0f) return;
    out.AddRect(backdropRect(), Vector4(Vector3(color), color.a * drawAlpha()));
}

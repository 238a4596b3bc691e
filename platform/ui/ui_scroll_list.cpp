/*
 * Keeps a scroll offset between zero and the content's overflow, and hands it to the table layout
 * as a negative vertical shift.
 */
#include "platform/ui/ui_scroll_list.h"

#include <algorithm>

float UIScrollList::MaxScroll() const {
    const float visible = screenRect().size().y / std::max(drawScale().y, 1e-4f);
    return std::max(0.0f, ContentSize().y - visible);
}

void UIScrollList::SetScroll(float referencePixels) {
    scroll_ = std::clamp(referencePixels, 0.0f, MaxScroll());
}

void UIScrollList::OnLayout() {
    columns = 1;
    // Clamped again on each layout, as the content may have shrunk or the window grown.
    scroll_ = std::clamp(scroll_, 0.0f, MaxScroll());
    contentOffset_ = Vector2(0.0f, -scroll_);
    UITable::OnLayout();
}

void UIScrollList::OnPointerDrag(Vector2, Vector2 pixelDelta) {
    // Dragging the content up scrolls down the list.
    SetScroll(scroll_ - pixelDelta.y / std::max(drawScale().y, 1e-4f));
}

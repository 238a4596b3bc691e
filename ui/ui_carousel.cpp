/*
 * Pointer handlers and CenterOn set target_ and scroll_, Update eases scroll_ towards the target's
 * place, and OnLayout positions the cards from scroll_ alone. shown_ follows the rounded scroll_
 * through UpdateShown, so while the strip slides it can trail target_. Pointers arrive in screen
 * pixels but scroll_ is in reference pixels, hence the division by the draw scale.
 */
#include "ui/ui_carousel.h"

#include <algorithm>
#include <cmath>

#include "platform/time.h"

namespace {
constexpr float kEaseRate = 12.0f;       // per second: how fast the strip closes on its card
constexpr float kSettleDistance = 0.5f;  // reference pixels
constexpr float kTapSlop = 12.0f;        // screen pixels a tap may wander before it counts as a drag
}  // namespace

int UICarousel::count() const {
    int n = 0;
    for (const Transform* child : transform().children()) n += child->gameObject.activeSelf() ? 1 : 0;
    return n;
}

int UICarousel::Clamp(int index) const {
    // The inner max keeps the upper bound at 0 for an empty strip, because std::clamp needs low <=
    // high; the result is then 0 although there is no card.
    return std::clamp(index, 0, std::max(0, count() - 1));
}

bool UICarousel::moving() const {
    return dragging_ || std::fabs(scroll_ - static_cast<float>(target_) * cellWidth) > kSettleDistance;
}

void UICarousel::CenterOn(int index, bool instant) {
    target_ = Clamp(index);
    if (instant) scroll_ = static_cast<float>(target_) * cellWidth;
    UpdateShown();
}

void UICarousel::UpdateShown() {
    const int nearest = cellWidth > 0.0f ? Clamp(static_cast<int>(std::lround(scroll_ / cellWidth))) : 0;
    // shown_ starts at -1 and nearest is at least 0, so the first call raises the event even for
    // card 0.
    if (nearest == shown_) return;
    shown_ = nearest;
    onShownChanged(shown_);
}

void UICarousel::Update() {
    if (!dragging_) {
        const float goal = static_cast<float>(target_) * cellWidth;
        // The exponential makes the pace independent of the frame rate: at 60 frames a second k is
        // 1 - e^-0.2, about 0.18 of the remaining gap.
        const float k = 1.0f - std::exp(-kEaseRate * Time::unscaledDeltaTime());
        scroll_ += (goal - scroll_) * k;
        if (std::fabs(goal - scroll_) <= kSettleDistance) scroll_ = goal;
    }
    UpdateShown();
}

void UICarousel::OnLayout() {
    int i = 0;
    for (Transform* child : transform().children()) {
        if (!child->gameObject.activeSelf()) continue;
        UIWidget* card = child->gameObject.GetComponent<UIWidget>();
        if (!card) continue;
        const float offset = static_cast<float>(i) * cellWidth - scroll_;
        const float away = cellWidth > 0.0f ? std::min(1.5f, std::fabs(offset) / cellWidth) : 0.0f;
        card->SetAnchor(Vector2(0.5f));
        card->position = Vector2(offset, 0.0f);
        card->scale = Vector2(1.0f - (1.0f - sideScale) * std::min(1.0f, away));
        card->alpha = 1.0f - 0.45f * std::min(1.0f, away);
        ++i;
    }
}

void UICarousel::OnPointerDown(Vector2 pixel) {
    dragging_ = true;
    dragged_ = false;
    downPixel_ = pixel;
}

void UICarousel::OnPointerDrag(Vector2 pixel, Vector2 pixelDelta) {
    if (glm::length(pixel - downPixel_) > kTapSlop) dragged_ = true;
    const float perReference = drawScale().x > 0.0f ? drawScale().x : 1.0f;
    // Half a cell of give past either end, so the strip feels its ends without running off.
    const float limit = static_cast<float>(std::max(0, count() - 1)) * cellWidth;
    scroll_ = std::clamp(scroll_ - pixelDelta.x / perReference, -cellWidth * 0.5f, limit + cellWidth * 0.5f);
    UpdateShown();
}

void UICarousel::OnPointerUp(bool) {
    if (!dragging_) return;
    dragging_ = false;
    // A press that stayed within the tap slop leaves target_ alone, and OnPointerClick chooses the
    // card instead.
    if (dragged_ && cellWidth > 0.0f) target_ = Clamp(static_cast<int>(std::lround(scroll_ / cellWidth)));
}

void UICarousel::OnPointerClick() {
    if (dragged_) return;
    // The card under the tap: its distance from the centre in cells.
    const UIRect& r = screenRect();
    const float perReference = drawScale().x > 0.0f ? drawScale().x : 1.0f;
    const float fromCentre = (downPixel_.x - r.centre().x) / perReference;
    const float cells = cellWidth > 0.0f ? fromCentre / cellWidth : 0.0f;
    // With 200-pixel cells a tap 130 reference pixels right of the centre is 0.65 cells, which
    // rounds to the next card.
    CenterOn(target_ + static_cast<int>(std::lround(cells)));
}

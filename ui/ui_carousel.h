#pragma once
// A horizontal strip of cards, one cell apart, centred on one of them: a drag slides the strip, letting go
// snaps it to the card nearest the centre, a tap on a side card brings that card to the centre. Cards
// shrink and fade with their distance from the centre, so the centred one reads as the one shown. The
// cards are the widget's active children in order; the strip eases at its own pace on the unscaled clock, so
// a paused game does not freeze the menu.
#include "platform/event.h"
#include "platform/ui/ui_widget.h"

class UICarousel : public UIWidget {
  public:
    float cellWidth = 200.0f;  // reference pixels between two cards
    float sideScale = 0.6f;    // a card one cell away is drawn at this scale
    // Raised with the card's index when another card becomes the one nearest the centre.
    Event<int> onShownChanged;

    void Update() override;
    void OnLayout() override;
    [[nodiscard]] bool IsInteractive() const override { return true; }
    [[nodiscard]] bool WantsDrag() const override { return true; }
    [[nodiscard]] bool ClipsChildren() const override { return true; }
    void OnPointerDown(Vector2 pixel) override;
    void OnPointerDrag(Vector2 pixel, Vector2 pixelDelta) override;
    void OnPointerUp(bool inside) override;
    void OnPointerClick() override;

    // Slides (or jumps) to the card; an index outside the strip is clamped.
    void CenterOn(int index, bool instant = false);
    // The card that the strip is heading for or stands on.
    [[nodiscard]] int target() const { return target_; }
    // The card nearest the centre now.
    [[nodiscard]] int shown() const { return shown_; }
    // True while the strip is dragged or still sliding to its card.
    [[nodiscard]] bool moving() const;
    [[nodiscard]] int count() const;

  private:
    [[nodiscard]] int Clamp(int index) const;
    void UpdateShown();
    float scroll_ = 0.0f;  // reference pixels: card i is centred at scroll_ == i * cellWidth
    int target_ = 0;
    int shown_ = -1;
    bool dragging_ = false;
    bool dragged_ = false;
    Vector2 downPixel_{0.0f};
};

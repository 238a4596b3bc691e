#pragma once
// A progress bar the player sets: pressing or dragging along it moves the value to the pointer and
// raises OnChange.
#include "platform/event.h"
#include "platform/ui/ui_progress_bar.h"

class UISlider : public UIProgressBar {
  public:
    Event<float> OnChange;

    void SetValue(float v) override;
    [[nodiscard]] bool IsInteractive() const override { return true; }
    [[nodiscard]] bool WantsDrag() const override { return true; }
    void OnPointerDown(Vector2 pixel) override { SetFromPixel(pixel); }
    void OnPointerDrag(Vector2 pixel, Vector2) override { SetFromPixel(pixel); }

  private:
    void SetFromPixel(Vector2 pixel);
};

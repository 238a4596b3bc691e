#pragma once
// The save-me popup's clock: a disc swept down clockwise as the time runs out, with the seconds left.
#include "platform/scene.h"

class UILabel;
class UISprite;

class SaveMeAnimateClock : public Component {
  public:
    UISprite* clockSprite = nullptr;
    UILabel* timeLabel = nullptr;

    void Awake() override;
    // fill = the part of the time left, 0..1; the label shows its tenths as whole seconds.
    void Set(float fill);

  private:
    int shownTenths_ = -1;  // the clock ticks as the number it shows changes
};

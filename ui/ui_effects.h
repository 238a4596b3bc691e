#pragma once
// Short animations of UI widgets: a floating "collect" text and linear blends of a label's alpha or a
// widget's position, stepped once a frame over seconds of game time.
#include <string_view>

#include "platform/routine.h"
#include "platform/scene.h"

class UILabel;
class UIWidget;

class UIEffects {
  public:
    // Creates under `anchor` a text at a UI point (reference pixels) that fades in and floats up, then
    // fades away and is destroyed; `host` runs the animation.
    static void SpawnCollectText(Component& host, Transform& anchor, Vector2 startPosition,
                                 std::string_view text);
    // Blends from the present value to the target; a duration of 0 or less jumps there.
    static Routine AnimateAlpha(UILabel& label, float duration, float toAlpha);
    static Routine MoveTransform(UIWidget& widget, float duration, Vector2 toPosition);

  private:
    static Routine CollectTextRoutine(Scene& scene, GameObject& text);
};

#pragma once
// Tweens of a widget's alpha, scale, position and rotation over seconds of real (unscaled) time, so
// that menus animate while the game is paused. Each runs as a routine on the widget itself; starting one
// replaces the running tween of the same kind on that widget. Easing: a smooth start and end.
#include "platform/ui/ui_widget.h"

class UITween {
  public:
    static Scheduler::Id Alpha(UIWidget& widget, float to, float seconds);
    static Scheduler::Id Scale(UIWidget& widget, Vector2 to, float seconds);
    static Scheduler::Id Position(UIWidget& widget, Vector2 to, float seconds);
    static Scheduler::Id Rotation(UIWidget& widget, float toDegrees, float seconds);
    // Stops every tween of the widget where it stands.
    static void StopAll(UIWidget& widget);
    // Smoothstep of t clamped to 0..1.
    [[nodiscard]] static float Ease(float t);
};

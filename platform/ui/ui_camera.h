#pragma once
// Turns this frame's touches (the mouse is the finger Input::kMouseFingerId) into pointer events on the
// UI: a touch that goes down on an interactive widget presses it; lifting it over the same widget clicks
// it, unless the finger travelled further than the click threshold (then it was a swipe, not a tap).
// Widgets that want drags (sliders, scroll lists) get the movement once it passes the drag threshold.
#include <array>

#include "platform/event.h"
#include "platform/input.h"
#include "platform/math.h"
#include "platform/session_state.h"

class UIRoot;
class UIWidget;

class UICamera {
  public:
    // Screen pixels. The screen controller sets both from the display's density at start.
    float touchDragThreshold = 30.0f;
    float touchClickThreshold = 30.0f;

    // Raised when any pointer goes down on an interactive widget (the game then ignores that touch).
    static inline SessionStatic<Event<>> OnAnyPress;

    void Process(UIRoot& root);
    // Drops every press of widget (it is being destroyed).
    static void Forget(const UIWidget* widget);
    // True while some finger holds a press on a widget.
    [[nodiscard]] bool pressing() const;
    // Input positions are y up from the bottom; the UI's are y down from the top.
    [[nodiscard]] static Vector2 ToUiPixels(Vector2 inputPosition);

  private:
    struct Pointer {
        int fingerId = -1;
        UIWidget* widget = nullptr;
        Vector2 start{0.0f}, last{0.0f};
        bool dragging = false;
        bool cancelled = false;
    };
    Pointer* Find(int fingerId);
    std::array<Pointer, Input::kMaxTouches> pointers_{};
    static inline SessionStatic<std::array<UICamera*, 4>> cameras_{};
    friend class UIRoot;
};

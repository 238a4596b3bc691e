#pragma once
// Left-handed placement: the widgets listed swap sides of the screen (their anchors, pivots and
// horizontal offsets mirrored about the centre line) while the left-handed option is on, and come back
// when it is turned off. The placement follows the option at once, whatever changes it.
#include <vector>

#include "platform/math.h"

class UIWidget;

class HandedLayout {
  public:
    HandedLayout() = default;
    HandedLayout(const HandedLayout&) = delete;
    HandedLayout& operator=(const HandedLayout&) = delete;
    ~HandedLayout();

    // Remembers the widget's right-handed placement (as designed); null is skipped.
    void Add(UIWidget* widget);
    // Places every widget for the option as it stands, and again at each change of it.
    void Follow();
    void Apply(bool leftHanded);
    [[nodiscard]] bool mirrored() const { return mirrored_; }

  private:
    struct Home {
        UIWidget* widget;
        Vector2 anchorMin, anchorMax, pivot, position;
    };
    std::vector<Home> homes_;
    bool mirrored_ = false;
    bool following_ = false;
};

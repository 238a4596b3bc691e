/*
 * Keeps a list of widgets with the placement each had when added, and writes either that placement
 * or its mirror image back to them. Add fills the list, Follow ties Apply to the option's change
 * event, and the destructor drops that subscription. The widgets are raw pointers, so they must
 * still exist whenever Apply runs.
 */
#include "ui/handed_layout.h"

#include "platform/ui/ui_widget.h"
#include "profile/accessibility_options.h"

HandedLayout::~HandedLayout() {
    if (following_) static_cast<Event<>&>(AccessibilityOptions::OnChanged).Unsubscribe(this);
}

void HandedLayout::Add(UIWidget* widget) {
    if (!widget) return;
    for (const Home& h : homes_)
        if (h.widget == widget) return;  // its home is the one first seen, not a mirrored one
    homes_.push_back({widget, widget->anchorMin, widget->anchorMax, widget->pivot, widget->position});
    if (mirrored_) Apply(true);
}

void HandedLayout::Follow() {
    if (!following_) {
        following_ = true;
        static_cast<Event<>&>(AccessibilityOptions::OnChanged).SubscribeOnce(this, [this] {
            Apply(AccessibilityOptions::leftHanded());
        });
    }
    Apply(AccessibilityOptions::leftHanded());
}

void HandedLayout::Apply(bool leftHanded) {
    mirrored_ = leftHanded;
    for (const Home& h : homes_) {
        UIWidget& w = *h.widget;
        // Starting from the stored home means a second Apply(true) does not flip a widget back.
        w.anchorMin = h.anchorMin;
        w.anchorMax = h.anchorMax;
        w.pivot = h.pivot;
        w.position = h.position;
        if (!leftHanded) continue;
        // Mirrored about the vertical centre line: a corner's widget goes to the other corner.
        w.anchorMin.x = 1.0f - h.anchorMax.x;
        w.anchorMax.x = 1.0f - h.anchorMin.x;
        w.pivot.x = 1.0f - h.pivot.x;
        w.position.x = -h.position.x;
    }
}

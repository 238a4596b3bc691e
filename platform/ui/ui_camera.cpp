/*
 * Follows each finger in a slot from touch-down to lift and calls the widget it went down on.
 * Process first walks this frame's touches, then frees the slots of fingers no longer reported. A
 * slot with fingerId -1 is free, and a cancelled slot stays taken but sends its widget nothing
 * more.
 */
#include "platform/ui/ui_camera.h"

#include "platform/ui/ui_root.h"
#include "platform/ui/ui_widget.h"

Vector2 UICamera::ToUiPixels(Vector2 p) {
    // On a screen 1080 high, an input y of 1000 becomes 80.
    return Vector2(p.x, static_cast<float>(Screen::height()) - p.y);
}

UICamera::Pointer* UICamera::Find(int fingerId) {
    for (Pointer& p : pointers_)
        if (p.fingerId == fingerId) return &p;
    return nullptr;
}

bool UICamera::pressing() const {
    for (const Pointer& p : pointers_)
        if (p.fingerId >= 0 && p.widget && !p.cancelled) return true;
    return false;
}

// Clearing the whole slot means the finger's later movement and lift find no slot and are ignored.
void UICamera::Forget(const UIWidget* widget) {
    for (UICamera* camera : cameras_)
        if (camera)
            for (Pointer& p : camera->pointers_)
                if (p.widget == widget) p = Pointer{};
}

void UICamera::Process(UIRoot& root) {
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch& touch = Input::GetTouch(i);
        const Vector2 at = ToUiPixels(touch.position);
        if (touch.phase == TouchPhase::Began) {
            Pointer* slot = Find(touch.fingerId);
            // Free slots carry -1, so the same search finds one.
            if (!slot) slot = Find(-1);
            if (!slot) continue;
            *slot = Pointer{touch.fingerId, nullptr, at, at, false, false};
            // The slot is taken even when nothing is hit, so a finger that later slides onto a
            // widget does not press it.
            UIWidget* hit = root.HitTest(at);
            if (hit && hit->IsInteractive()) {
                slot->widget = hit;
                hit->OnPointerDown(at);
                OnAnyPress();
            }
            continue;
        }
        Pointer* p = Find(touch.fingerId);
        if (!p) continue;
        UIWidget* w = p->widget;
        // A widget switched off under the finger loses the press.
        if (w && !w->laidOut()) {
            w->OnPointerUp(false);
            p->widget = w = nullptr;
        }
        if (touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary) {
            const float travelled = glm::length(at - p->start);
            if (w && !p->cancelled) {
                // Once dragging has begun it continues even if the finger comes back within the
                // threshold.
                if (w->WantsDrag() && (p->dragging || travelled > touchDragThreshold)) {
                    p->dragging = true;
                    // The step is measured from the previous position, so travel from before the
                    // drag began is not made up.
                    w->OnPointerDrag(at, at - p->last);
                } else if (!w->WantsDrag() && travelled > touchClickThreshold) {
                    // This lasts until the finger lifts: moving back does not restore the press.
                    p->cancelled = true;
                    w->OnPointerUp(false);
                }
            }
            p->last = at;
            continue;
        }
        // Ended or cancelled.
        if (w && !p->cancelled) {
            // A touch the system cancelled counts as outside, so it releases without a click.
            const bool inside = touch.phase == TouchPhase::Ended && w->screenRect().Contains(at);
            w->OnPointerUp(inside);
            if (inside && !p->dragging) w->OnPointerClick();
        }
        *p = Pointer{};
    }
    // Fingers that vanished without an end (input reset) free their slots.
    for (Pointer& p : pointers_) {
        if (p.fingerId < 0) continue;
        bool present = false;
        for (int i = 0; i < Input::touchCount(); ++i)
            present = present || Input::GetTouch(i).fingerId == p.fingerId;
        if (!present) {
            // A cancelled press has already had its OnPointerUp.
            if (p.widget && !p.cancelled) p.widget->OnPointerUp(false);
            p = Pointer{};
        }
    }
}

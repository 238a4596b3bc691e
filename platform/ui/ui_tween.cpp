/*
 * Animates one widget field per tween with a routine that writes to it step by step until the time
 * is up. Each kind has its own slot in the widget's tweens, through which Start stops the earlier
 * routine before a second one can write the same field.
 */
#include "platform/ui/ui_tween.h"

#include "platform/math.h"
#include "platform/time.h"

namespace {
template <typename T>
Routine Blend(T* value, T from, T to, float seconds) {
    float t = 0.0f;
    while (t < 1.0f) {
        // A duration of zero or less reaches the end in the first step, without dividing by it.
        t = seconds > 0.0f ? t + Time::unscaledDeltaTime() / seconds : 1.0f;
        const float k = UITween::Ease(t);
        *value = from + (to - from) * k;
        if (t < 1.0f) co_yield nullptr;
    }
    *value = to;
}

template <typename T>
Scheduler::Id Start(UIWidget& w, UIWidget::TweenKind kind, T* value, T to, float seconds) {
    Scheduler::Id& slot = w.tweens[static_cast<size_t>(kind)];
    if (slot) w.StopCoroutine(slot);
    slot = 0;
    // Starts from the field's present value, so a replaced tween carries on without a jump.
    slot = w.StartCoroutine(Blend<T>(value, *value, to, seconds));
    return slot;
}
}  // namespace

float UITween::Ease(float t) {
    t = Mathf::Clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}

Scheduler::Id UITween::Alpha(UIWidget& w, float to, float seconds) {
    return Start(w, UIWidget::TweenKind::Alpha, &w.alpha, to, seconds);
}
Scheduler::Id UITween::Scale(UIWidget& w, Vector2 to, float seconds) {
    return Start(w, UIWidget::TweenKind::Scale, &w.scale, to, seconds);
}
Scheduler::Id UITween::Position(UIWidget& w, Vector2 to, float seconds) {
    return Start(w, UIWidget::TweenKind::Position, &w.position, to, seconds);
}
Scheduler::Id UITween::Rotation(UIWidget& w, float toDegrees, float seconds) {
    return Start(w, UIWidget::TweenKind::Rotation, &w.rotation, toDegrees, seconds);
}

void UITween::StopAll(UIWidget& w) {
    for (Scheduler::Id& id : w.tweens) {
        if (id) w.StopCoroutine(id);
        id = 0;
    }
}

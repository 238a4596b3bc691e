#pragma once
// Value tweens as stepped routines: the callback sees t rise linearly from 0 to 1 over the duration in
// game time, once per frame, and a last time with exactly 1. The first step already calls it with 0.
#include "platform/math.h"
#include "platform/routine.h"
#include "platform/time.h"

class myTween {
  public:
    // The callback is stored in the routine's frame (no separate allocation).
    template <typename Callback>
    static Routine To(float duration, Callback callback) {
        const float start = Time::time();
        const float end = start + duration;
        while (Time::time() < end) {
            callback(Mathf::Clamp01((Time::time() - start) / duration));
            co_yield nullptr;
        }
        callback(1.0f);
    }
    template <typename Callback>
    static Routine To(float duration, float startValue, float endValue, Callback callback) {
        const float start = Time::time();
        const float end = start + duration;
        while (Time::time() < end) {
            callback(Mathf::Lerp(startValue, endValue, Mathf::Clamp01((Time::time() - start) / duration)));
            co_yield nullptr;
        }
        callback(endValue);
    }
};

#include "platform/input.h"

input_detail::Finger* Input::FindFinger(int id, bool create) {
    for (auto& f : fingers_)
        if (f.id == id) return &f;
    if (!create) return nullptr;
    for (auto& f : fingers_)
        if (f.id == -1) {
            f = input_detail::Finger{};
            f.id = id;
            return &f;
        }
    return nullptr;  // more fingers than we track: ignored
}

void Input::FingerDown(int fingerId, Vector2 position) {
    input_detail::Finger* f = FindFinger(fingerId, true);
    if (!f) return;
    if (f->reportedBegan && !f->endPending) {
        // A new press of a finger still down: end the old touch first (rare with real hardware).
        f->endPending = true;
        return;
    }
    f->beganPending = true;
    f->position = position;
    f->lastReported = position;
}

void Input::FingerMove(int fingerId, Vector2 position) {
    if (input_detail::Finger* f = FindFinger(fingerId, false)) f->position = position;
}

void Input::FingerUp(int fingerId, Vector2 position) {
    if (input_detail::Finger* f = FindFinger(fingerId, false)) {
        f->position = position;
        f->endPending = true;
    }
}

void Input::FingerCancel(int fingerId) {
    if (input_detail::Finger* f = FindFinger(fingerId, false)) {
        f->endPending = true;
        f->cancelPending = true;
    }
}

void Input::MouseButton(int button, bool pressed, Vector2 position) {
    mousePosition_ = position;
    if (button < 0 || button > 2) return;
    input_detail::Edge& e = buttons_[static_cast<size_t>(button)];
    if (pressed)
        e.pressedSince = true;
    else
        e.releasedSince = true;
    e.held = pressed;
}

void Input::MouseMove(Vector2 position) { mousePosition_ = position; }

void Input::KeyEvent(Key key, bool pressed) {
    if (key == Key::None || key == Key::Count) return;
    input_detail::Edge& e = keys_[Index(key)];
    if (pressed && !e.held) e.pressedSince = true;
    if (!pressed && e.held) e.releasedSince = true;
    e.held = pressed;
}

void Input::Latch(input_detail::Edge& e) {
    e.down = e.pressedSince;
    e.up = e.releasedSince;
    e.pressedSince = e.releasedSince = false;
}

void Input::BeginFrame() {
    for (auto& b : buttons_) Latch(b);
    for (auto& k : keys_) Latch(k);
    touchCount_ = 0;
    for (auto& f : fingers_) {
        if (f.id == -1) continue;
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        if (f.beganPending) {
            // A touch that began and ended between two frames is reported began now, ended next frame.
            f.beganPending = false;
            f.reportedBegan = true;
            t.phase = TouchPhase::Began;
            t.deltaPosition = Vector2(0.0f);
        } else if (f.endPending && f.reportedBegan) {
            t.phase = f.cancelPending ? TouchPhase::Canceled : TouchPhase::Ended;
            t.deltaPosition = f.position - f.lastReported;
            f = input_detail::Finger{};
        } else if (f.reportedBegan) {
            t.deltaPosition = f.position - f.lastReported;
            t.phase = (t.deltaPosition.x != 0.0f || t.deltaPosition.y != 0.0f) ? TouchPhase::Moved
                                                                                : TouchPhase::Stationary;
        } else {
            f = input_detail::Finger{};
            continue;
        }
        if (f.id != -1) f.lastReported = f.position;
        if (touchCount_ < kMaxTouches) touches_[static_cast<size_t>(touchCount_++)] = t;
    }
}

void Input::Reset() {
    touches_ = {};
    touchCount_ = 0;
    fingers_ = {};
    for (auto& f : fingers_) f.id = -1;
    buttons_ = {};
    keys_ = {};
    mousePosition_ = Vector2(0.0f);
}

/*
 * Collects raw finger, mouse and key events between frames and turns them into touch phases and
 * press or release edges when BeginFrame runs. The handlers record an event, then set flags and
 * positions on a finger entry or an Edge. BeginFrame consumes those flags and empties the pending
 * list, so a recorder has to read the list first. Held state and the mouse position change as soon
 * as an event is fed, without waiting for the frame. The legends at the end map keys to names and
 * back by table position.
 */
#include "platform/input.h"

#include <iterator>

// An entry with id -1 is free. The whole array is searched for the id before a free entry is
// taken, so one finger can't occupy two entries.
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

// Goes through the same handlers a backend calls directly, so an event fed from a recording is
// recorded again.
void Input::Feed(const InputEvent& e) {
    switch (e.type) {
        case InputEvent::Type::FingerDown:
            FingerDown(e.id, e.position);
            break;
        case InputEvent::Type::FingerMove:
            FingerMove(e.id, e.position);
            break;
        case InputEvent::Type::FingerUp:
            FingerUp(e.id, e.position);
            break;
        case InputEvent::Type::FingerCancel:
            FingerCancel(e.id);
            break;
        case InputEvent::Type::MouseButton:
            MouseButton(e.id, e.pressed, e.position);
            break;
        case InputEvent::Type::MouseMove:
            MouseMove(e.position);
            break;
        case InputEvent::Type::Key:
            KeyEvent(static_cast<Key>(e.id), e.pressed);
            break;
    }
}

void Input::FingerDown(int fingerId, Vector2 position) {
    // Recorded before the lookup, so a press that finds no free entry is still listed. Once the
    // list is full Record drops the event, but the finger state below still changes.
    Record({InputEvent::Type::FingerDown, fingerId, position, true});
    input_detail::Finger* f = FindFinger(fingerId, true);
    if (!f) return;
    if (f->reportedBegan && !f->endPending) {
        // A new press of a finger still down (its release was lost): end the old touch, then begin anew.
        f->endPending = true;
        f->rebeginPending = true;
        f->position = position;
        return;
    }
    f->beganPending = true;
    f->position = position;
    f->lastReported = position;
}

void Input::FingerMove(int fingerId, Vector2 position) {
    Record({InputEvent::Type::FingerMove, fingerId, position, false});
    if (input_detail::Finger* f = FindFinger(fingerId, false)) f->position = position;
}

void Input::FingerUp(int fingerId, Vector2 position) {
    Record({InputEvent::Type::FingerUp, fingerId, position, false});
    if (input_detail::Finger* f = FindFinger(fingerId, false)) {
        f->position = position;
        // The entry stays occupied until BeginFrame has reported the end; freeing it here would
        // lose the Ended phase.
        f->endPending = true;
    }
}

void Input::FingerCancel(int fingerId) {
    Record({InputEvent::Type::FingerCancel, fingerId, Vector2(0.0f), false});
    if (input_detail::Finger* f = FindFinger(fingerId, false)) {
        // endPending ends the touch and cancelPending only selects Canceled over Ended, so a
        // cancel that follows a release before the next frame wins. The entry keeps its last
        // position; the zero goes only into the recorded event.
        f->endPending = true;
        f->cancelPending = true;
    }
}

void Input::CancelAllFingers() {
    for (const auto& f : fingers_)
        if (f.id != -1 && !f.cancelPending) FingerCancel(f.id);
}

void Input::MouseButton(int button, bool pressed, Vector2 position) {
    Record({InputEvent::Type::MouseButton, button, position, pressed});
    mousePosition_ = position;
    // The position is taken from any button, but only 0 to 2 have an Edge.
    if (button < 0 || button > 2) return;
    input_detail::Edge& e = buttons_[static_cast<size_t>(button)];
    if (pressed)
        e.pressedSince = true;
    else
        e.releasedSince = true;
    e.held = pressed;
}

void Input::MouseMove(Vector2 position) {
    Record({InputEvent::Type::MouseMove, 0, position, false});
    mousePosition_ = position;
}

void Input::KeyEvent(Key key, bool pressed) {
    Record({InputEvent::Type::Key, static_cast<int>(key), Vector2(0.0f), pressed});
    if (key == Key::None || key == Key::Count) return;
    input_detail::Edge& e = keys_[Index(key)];
    // Only a change of held makes an edge, so repeated presses of a key already down don't raise
    // GetKeyDown again.
    if (pressed && !e.held) e.pressedSince = true;
    if (!pressed && e.held) e.releasedSince = true;
    e.held = pressed;
}

// A press and release between two frames leave down and up both true with held false, so a quick
// click still shows for one frame.
void Input::Latch(input_detail::Edge& e) {
    e.down = e.pressedSince;
    e.up = e.releasedSince;
    e.pressedSince = e.releasedSince = false;
}

void Input::BeginFrame() {
    eventCount_ = 0;
    for (auto& b : buttons_) Latch(b);
    for (auto& k : keys_) Latch(k);
    touchCount_ = 0;
    for (auto& f : fingers_) {
        if (f.id == -1) continue;
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        // Tested before endPending, which stays set for the next frame. The latest position is
        // reported: down at (10, 10) and moved to (30, 10) before the frame gives Began at (30,
        // 10) with no delta.
        if (f.beganPending) {
            // A touch that began and ended between two frames is reported began now, ended next frame.
            f.beganPending = false;
            f.reportedBegan = true;
            t.phase = TouchPhase::Began;
            t.deltaPosition = Vector2(0.0f);
        } else if (f.endPending && f.reportedBegan) {
            t.phase = f.cancelPending ? TouchPhase::Canceled : TouchPhase::Ended;
            t.deltaPosition = f.position - f.lastReported;
            // t already describes the old touch's end, so the entry can be rebuilt for the new
            // one. Last reported at x 10 and pressed again at x 50, it gives Ended at 50 with
            // delta 40 now, then Began on the next frame.
            if (f.rebeginPending) {
                const int id = f.id;
                const Vector2 at = f.position;
                f = input_detail::Finger{};
                f.id = id;
                f.beganPending = true;
                f.position = f.lastReported = at;
            } else {
                f = input_detail::Finger{};
            }
        } else if (f.reportedBegan) {
            t.deltaPosition = f.position - f.lastReported;
            t.phase = (t.deltaPosition.x != 0.0f || t.deltaPosition.y != 0.0f) ? TouchPhase::Moved
                                                                               : TouchPhase::Stationary;
        } else {
            f = input_detail::Finger{};
            continue;
        }
        // The base for the next frame's delta; an entry just freed keeps its defaults.
        if (f.id != -1) f.lastReported = f.position;
        if (touchCount_ < kMaxTouches) touches_[static_cast<size_t>(touchCount_++)] = t;
    }
}

// Held keys are forgotten too: one still physically down reads as up until another press event
// arrives, which then counts as a new press.
void Input::Reset() {
    touches_ = {};
    touchCount_ = 0;
    fingers_ = {};
    for (auto& f : fingers_) f.id = -1;
    buttons_ = {};
    keys_ = {};
    mousePosition_ = Vector2(0.0f);
    eventCount_ = 0;
}

namespace {
// Legends in the order of Key, None first.
constexpr std::string_view kKeyNames[] = {
    "",      "A",     "D",          "S",           "W",         "P",          "Up",       "Down",     "Left",
    "Right", "Space", "Enter",      "Escape",      "Backspace", "F11",        "B",        "C",        "E",
    "F",     "G",     "H",          "I",           "J",         "K",          "L",        "M",        "N",
    "O",     "Q",     "R",          "T",           "U",         "V",          "X",        "Y",        "Z",
    "0",     "1",     "2",          "3",           "4",         "5",          "6",        "7",        "8",
    "9",     "Tab",   "Left Shift", "Right Shift", "Left Ctrl", "Right Ctrl", "Left Alt", "Right Alt"};
// The array takes its size from its initialisers, so a missing legend fails here; the order is not
// checked and must be kept in step with Key by hand.
static_assert(std::size(kKeyNames) == static_cast<size_t>(Key::Count), "a legend for every key");
}  // namespace

std::string_view KeyName(Key key) {
    const auto k = static_cast<size_t>(key);
    return k < std::size(kKeyNames) ? kKeyNames[k] : std::string_view{};
}

Key KeyFromName(std::string_view name) {
    if (name.empty()) return Key::None;
    // The match is exact, including case: "Space" is found, "space" gives None.
    for (size_t k = 1; k < std::size(kKeyNames); ++k)
        if (kKeyNames[k] == name) return static_cast<Key>(k);
    return Key::None;
}

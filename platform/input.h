#pragma once
// Touches, the mouse and the keyboard as the game reads them, once per frame. Backends (SDL, the headless
// autopilot, recorded input) feed raw events between frames; BeginFrame turns them into this frame's
// touch phases and key edges. Screen positions are pixels with the origin at the bottom left, y up.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/math.h"
#include "platform/session_state.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0.0f};
    Vector2 deltaPosition{0.0f};  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

enum class Key : uint8_t {
    None,
    A,
    D,
    S,
    W,
    P,
    Up,
    Down,
    Left,
    Right,
    Space,
    Enter,
    Escape,
    Backspace,
    F11,
    // Keys a player may choose for the run's moves; appended so that recorded input keeps its numbers.
    B,
    C,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    Q,
    R,
    T,
    U,
    V,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Tab,
    LeftShift,
    RightShift,
    LeftCtrl,
    RightCtrl,
    LeftAlt,
    RightAlt,
    Count
};

// The key's legend as printed on a keyboard ("A", "Up", "Space"); empty for None and Count.
[[nodiscard]] std::string_view KeyName(Key key);
// The key with that legend; None for an unknown name.
[[nodiscard]] Key KeyFromName(std::string_view name);

namespace input_detail {
struct Edge {
    bool held = false, down = false, up = false;
    bool pressedSince = false, releasedSince = false;
};
struct Finger {
    int id = -1;
    bool active = false;  // reported in touches_ this frame
    bool beganPending = false;
    bool endPending = false;
    bool cancelPending = false;
    bool reportedBegan = false;
    bool rebeginPending = false;  // pressed again while still down: begins again after it ends
    Vector2 position{0.0f};
    Vector2 lastReported{0.0f};
};
}  // namespace input_detail

// One raw event as a backend fed it; recordings of play are lists of these with their frame numbers.
struct InputEvent {
    enum class Type : uint8_t { FingerDown, FingerMove, FingerUp, FingerCancel, MouseButton, MouseMove, Key };
    Type type = Type::FingerDown;
    int id = 0;  // finger id, mouse button or key
    Vector2 position{0.0f};
    bool pressed = false;
};

class Input {
  public:
    static constexpr int kMaxEventsPerFrame = 64;
    static constexpr int kMaxTouches = 8;
    // The mouse, dragged with its left button held, is one more finger with this id.
    static constexpr int kMouseFingerId = 1000;

    [[nodiscard]] static int touchCount() { return touchCount_; }
    [[nodiscard]] static const Touch& GetTouch(int index) { return touches_[static_cast<size_t>(index)]; }
    [[nodiscard]] static bool GetMouseButton(int button) { return Button(button).held; }
    [[nodiscard]] static bool GetMouseButtonDown(int button) { return Button(button).down; }
    [[nodiscard]] static bool GetMouseButtonUp(int button) { return Button(button).up; }
    [[nodiscard]] static Vector2 mousePosition() { return mousePosition_; }
    [[nodiscard]] static bool GetKey(Key key) { return keys_[Index(key)].held; }
    [[nodiscard]] static bool GetKeyDown(Key key) { return keys_[Index(key)].down; }
    [[nodiscard]] static bool GetKeyUp(Key key) { return keys_[Index(key)].up; }

    // ---- backend side ----
    static void FingerDown(int fingerId, Vector2 position);
    static void FingerMove(int fingerId, Vector2 position);
    static void FingerUp(int fingerId, Vector2 position);
    static void FingerCancel(int fingerId);
    // Every finger down is cancelled (the application went to the background: their releases will never
    // come, and a touch left held would keep a button pressed when the game comes back).
    static void CancelAllFingers();
    static void MouseButton(int button, bool pressed, Vector2 position);
    static void MouseMove(Vector2 position);
    static void KeyEvent(Key key, bool pressed);
    static void Feed(const InputEvent& e);
    // The raw events fed since the last BeginFrame (for recording), in order.
    [[nodiscard]] static int pendingEventCount() { return eventCount_; }
    [[nodiscard]] static const InputEvent& PendingEvent(int i) { return events_[static_cast<size_t>(i)]; }
    // Makes the events fed since the previous call this frame's input.
    static void BeginFrame();
    static void Reset();

  private:
    static size_t Index(Key key) { return static_cast<size_t>(key); }
    static input_detail::Edge& Button(int button) {
        return buttons_[static_cast<size_t>(button < 0 || button > 2 ? 0 : button)];
    }
    static input_detail::Finger* FindFinger(int id, bool create);
    static void Latch(input_detail::Edge& e);

    static inline SessionStatic<std::array<Touch, kMaxTouches>> touches_{};
    static inline SessionStatic<int> touchCount_ = 0;
    static inline SessionStatic<std::array<input_detail::Finger, kMaxTouches>> fingers_{};
    static inline SessionStatic<std::array<input_detail::Edge, 3>> buttons_{};
    static inline SessionStatic<std::array<input_detail::Edge, static_cast<size_t>(Key::Count)>> keys_{};
    static inline SessionStatic<Vector2> mousePosition_{0.0f};
    static void Record(const InputEvent& e) {
        if (eventCount_ < kMaxEventsPerFrame) events_[static_cast<size_t>(eventCount_++)] = e;
    }
    static inline SessionStatic<std::array<InputEvent, kMaxEventsPerFrame>> events_{};
    static inline SessionStatic<int> eventCount_ = 0;
};

// Pixels covered at each edge of the screen (top is the top of the picture).
struct ScreenInsets {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const ScreenInsets&) const = default;
};

// The drawable size of the window (or the headless frame), in pixels.
class Screen {
  public:
    [[nodiscard]] static int width() { return width_; }
    [[nodiscard]] static int height() { return height_; }
    static void SetSize(int w, int h) {
        width_ = w > 0 ? w : 1;
        height_ = h > 0 ? h : 1;
    }
    // Dots per inch of the display in drawable pixels; 0 when unknown (headless, or not reported).
    [[nodiscard]] static float dpi() { return dpi_; }
    static void SetDpi(float dpi) { dpi_ = dpi > 0.0f && dpi < 10000.0f ? dpi : 0.0f; }

    // The edges of the screen a notch, a camera hole, rounded corners or the system's bars cover. The
    // platform reports them (on a desktop they are simulated with --safe-area); controls keep inside what
    // they leave.
    using Insets = ScreenInsets;
    static void SetSafeAreaInsets(Insets insets) { insets_ = insets; }
    // The insets as they apply to the present size: none negative, and each axis keeps at least half the
    // screen for the game (a value that would leave less is a fault of whoever reported it).
    [[nodiscard]] static Insets safeAreaInsets() {
        auto fit = [](int& a, int& b, int extent) {
            a = a > 0 ? a : 0;
            b = b > 0 ? b : 0;
            const int most = extent / 2;
            const long long sum = static_cast<long long>(a) + b;
            if (sum <= most) return;
            // Shrunk together, keeping their proportion.
            a = static_cast<int>(static_cast<long long>(a) * most / sum);
            b = static_cast<int>(static_cast<long long>(b) * most / sum);
        };
        Insets i = insets_;
        fit(i.left, i.right, width_);
        fit(i.top, i.bottom, height_);
        return i;
    }

  private:
    // Process-wide, not session state: the window's (set by the platform, or by Boot for a headless frame),
    // and a window may outlive a session.
    static inline int width_ = 540;
    static inline int height_ = 960;
    static inline float dpi_ = 0.0f;
    static inline Insets insets_{};
};

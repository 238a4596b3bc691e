#include "platform/sdl/sdl_events.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/application.h"
#include "platform/input.h"
#include "platform/log.h"

namespace {

Key KeyFor(SDL_Scancode code) {
    // Scancodes, so that the movement keys keep their places on any keyboard layout.
    switch (code) {
        case SDL_SCANCODE_A:
            return Key::A;
        case SDL_SCANCODE_D:
            return Key::D;
        case SDL_SCANCODE_S:
            return Key::S;
        case SDL_SCANCODE_W:
            return Key::W;
        case SDL_SCANCODE_P:
            return Key::P;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return Key::Escape;  // Android's back button
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_F11:
            return Key::F11;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightCtrl;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        default:
            break;
    }
    // The other letters and the digits, for keys a player chooses for the moves.
    static constexpr Key kLetters[] = {Key::A, Key::B, Key::C, Key::D, Key::E, Key::F, Key::G, Key::H, Key::I,
                                       Key::J, Key::K, Key::L, Key::M, Key::N, Key::O, Key::P, Key::Q, Key::R,
                                       Key::S, Key::T, Key::U, Key::V, Key::W, Key::X, Key::Y, Key::Z};
    static constexpr Key kDigits[] = {Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4, Key::Digit5,
                                      Key::Digit6, Key::Digit7, Key::Digit8, Key::Digit9, Key::Digit0};
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return kLetters[code - SDL_SCANCODE_A];
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_0) return kDigits[code - SDL_SCANCODE_1];
    return Key::None;
}

int MouseButtonIndex(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

int FingerIdOf(SDL_FingerID id) {
    // SDL's ids are 64-bit; keep them positive and clear of the mouse's finger id.
    int finger = static_cast<int>(static_cast<uint64_t>(id) & 0x3fffffffu);
    return finger == Input::kMouseFingerId ? finger + 1 : finger;
}

}  // namespace

void SdlEventTranslator::SetGeometry(int drawableWidth, int drawableHeight, int windowWidth,
                                     int windowHeight) {
    drawableWidth_ = std::max(1, drawableWidth);
    drawableHeight_ = std::max(1, drawableHeight);
    windowWidth_ = std::max(1, windowWidth);
    windowHeight_ = std::max(1, windowHeight);
}

void SdlEventTranslator::Reset() {
    background_ = false;
    mouseHeld_ = false;
}

Vector2 SdlEventTranslator::MouseToPixels(int x, int y) const {
    // Window coordinates are points on high-DPI displays; the game works in drawable pixels, y up.
    const float sx = static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_);
    const float sy = static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight_);
    return {static_cast<float>(x) * sx, static_cast<float>(drawableHeight_) - static_cast<float>(y) * sy};
}

void SdlEventTranslator::ReleaseEverything() {
    // The releases of what is held now will not come (the system took the screen): a finger left down
    // would hold a button pressed, or steer, when the game comes back.
    Input::CancelAllFingers();
    if (mouseHeld_) {
        mouseHeld_ = false;
        Input::MouseButton(0, false, Input::mousePosition());
    }
}

void SdlEventTranslator::SetBackground(bool background) {
    if (background == background_) return;
    background_ = background;
    if (background) ReleaseEverything();
    // The run pauses, the profile is saved and the sound stops on the way out; coming back, the run waits
    // on the pause screen.
    Application::OnApplicationPause(background);
}

SdlWindowRequest SdlEventTranslator::Translate(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            Application::Quit();
            return SdlWindowRequest::None;
        case SDL_APP_TERMINATING:
            // The system ends the process, perhaps before the loop comes round again: save now.
            Log::Info("Application: the system is ending the game");
            SetBackground(true);
            Application::NotifyQuitting();
            Application::Quit();
            return SdlWindowRequest::Suspend;
        case SDL_APP_LOWMEMORY:
            Log::Info("Application: the system is short of memory; saving the profile");
            Application::OnLowMemory();
            return SdlWindowRequest::None;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            SetBackground(true);
            return SdlWindowRequest::Suspend;
        case SDL_APP_WILLENTERFOREGROUND:
            // Not yet visible: the game stays held until it is.
            return SdlWindowRequest::None;
        case SDL_APP_DIDENTERFOREGROUND:
            SetBackground(false);
            return SdlWindowRequest::Resume;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    return SdlWindowRequest::Resize;
                case SDL_WINDOWEVENT_EXPOSED:
                    return SdlWindowRequest::Redraw;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    SetBackground(true);
                    return SdlWindowRequest::None;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    SetBackground(false);
                    return SdlWindowRequest::None;
                default:
                    return SdlWindowRequest::None;
            }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touches SDL made up from the mouse: the mouse is already its own finger.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return SdlWindowRequest::None;
            const int id = FingerIdOf(e.tfinger.fingerId);
            const float x = e.tfinger.x, y = e.tfinger.y;
            if (!std::isfinite(x) || !std::isfinite(y)) {
                // A position nobody can place: a lift there is a cancel, anything else is dropped.
                if (e.type == SDL_FINGERUP) Input::FingerCancel(id);
                return SdlWindowRequest::None;
            }
            // Normalised to the window, y down; the game's pixels are y up.
            const Vector2 p(std::clamp(x, 0.0f, 1.0f) * static_cast<float>(drawableWidth_),
                            (1.0f - std::clamp(y, 0.0f, 1.0f)) * static_cast<float>(drawableHeight_));
            if (e.type == SDL_FINGERDOWN)
                Input::FingerDown(id, p);
            else if (e.type == SDL_FINGERMOTION)
                Input::FingerMove(id, p);
            else
                Input::FingerUp(id, p);
            return SdlWindowRequest::None;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches also arrive as synthesised mouse events; the finger events already carry them.
            if (e.button.which == SDL_TOUCH_MOUSEID) return SdlWindowRequest::None;
            const int button = MouseButtonIndex(e.button.button);
            if (button < 0) return SdlWindowRequest::None;
            const bool pressed = e.type == SDL_MOUSEBUTTONDOWN;
            const Vector2 p = MouseToPixels(e.button.x, e.button.y);
            Input::MouseButton(button, pressed, p);
            if (button != 0 || pressed == mouseHeld_) return SdlWindowRequest::None;
            mouseHeld_ = pressed;
            if (pressed)
                Input::FingerDown(Input::kMouseFingerId, p);
            else
                Input::FingerUp(Input::kMouseFingerId, p);
            return SdlWindowRequest::None;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return SdlWindowRequest::None;
            const Vector2 p = MouseToPixels(e.motion.x, e.motion.y);
            Input::MouseMove(p);
            if (mouseHeld_) Input::FingerMove(Input::kMouseFingerId, p);
            return SdlWindowRequest::None;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return SdlWindowRequest::None;
            const Key key = KeyFor(e.key.keysym.scancode);
            if (key == Key::None) return SdlWindowRequest::None;
            const bool pressed = e.type == SDL_KEYDOWN;
            Input::KeyEvent(key, pressed);
            return key == Key::F11 && pressed ? SdlWindowRequest::ToggleFullscreen : SdlWindowRequest::None;
        }
        default:
            return SdlWindowRequest::None;
    }
}

#include "platform/sdl/sdl_platform.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/application.h"
#include "platform/gl/gl_renderer.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/sdl/gl_drawable.h"

namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
// Room left for the title bar and borders when the window is shrunk to fit the display.
constexpr int kDecorationAllowance = 48;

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
        default:
            return Key::None;
    }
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

// SIDETRACK_GLES=1 (or any value but 0) asks for the phone's context on a desktop, for every window and
// test of the process; an Android build always has it.
bool GlesRequestedByEnvironment() {
#ifdef __ANDROID__
    return true;
#else
    const char* value = std::getenv("SIDETRACK_GLES");
    return value && *value && std::string_view(value) != "0";
#endif
}

std::string GlString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "?";
}

}  // namespace

void SdlPlatform::LogContext() const {
    // Which GL a picture came from is the first question about a rendering fault.
    Log::Info("GL: " + GlString(GL_VERSION) + " on " + GlString(GL_RENDERER) + " (" + GlString(GL_VENDOR) +
              "), " + (epoxy_is_desktop_gl() ? "desktop" : "ES") + " context, GLSL " +
              GlString(GL_SHADING_LANGUAGE_VERSION));
}

SdlPlatform::SdlPlatform() = default;

SdlPlatform::~SdlPlatform() {
    Close();
}

SdlPlatform::SdlPlatform(SdlPlatform&& other) noexcept {
    *this = std::move(other);
}

SdlPlatform& SdlPlatform::operator=(SdlPlatform&& other) noexcept {
    if (this == &other) return *this;
    Close();
    window_ = std::exchange(other.window_, nullptr);
    context_ = std::exchange(other.context_, nullptr);
    renderer_ = std::move(other.renderer_);
    sdlInitialised_ = std::exchange(other.sdlInitialised_, false);
    paused_ = other.paused_;
    mouseHeld_ = other.mouseHeld_;
    fullscreen_ = other.fullscreen_;
    gles_ = other.gles_;
    vsync_ = other.vsync_;
    redrawRequested_ = other.redrawRequested_;
    drawableWidth_ = other.drawableWidth_;
    drawableHeight_ = other.drawableHeight_;
    windowWidth_ = other.windowWidth_;
    windowHeight_ = other.windowHeight_;
    return *this;
}

bool SdlPlatform::Open(const WindowOptions& options) {
    Close();
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        Log::Error(std::string("SDL: cannot start video: ") + SDL_GetError());
        return false;
    }
    sdlInitialised_ = true;

    gles_ = options.gles || GlesRequestedByEnvironment();
    if (gles_) {
        // What phones have: the renderer and its shaders keep to the ES 3.0 subset.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    int width = std::max(1, options.width), height = std::max(1, options.height);
    SDL_Rect usable;
    // An offscreen frame keeps the size asked for: screenshots must not depend on a display.
    if (!options.offscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        const float fit =
            std::min({1.0f, static_cast<float>(usable.w) / static_cast<float>(width),
                      static_cast<float>(usable.h - kDecorationAllowance) / static_cast<float>(height)});
        if (fit > 0.0f && fit < 1.0f) {
            width = std::max(1, static_cast<int>(static_cast<float>(width) * fit));
            height = std::max(1, static_cast<int>(static_cast<float>(height) * fit));
        }
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, flags);
    if (!window_) {
        Log::Error(std::string("SDL: cannot create the window: ") + SDL_GetError());
        Close();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        Log::Error(std::string("SDL: cannot create an ") + (gles_ ? "OpenGL ES 3.0" : "OpenGL 3.3 core") +
                   " context: " + SDL_GetError());
        Close();
        return false;
    }
    if (SDL_GL_MakeCurrent(window_, context_) != 0) {
        Log::Error(std::string("SDL: cannot make the OpenGL context current: ") + SDL_GetError());
        Close();
        return false;
    }
    gles_ = !epoxy_is_desktop_gl();
    LogContext();
    vsync_ = false;
    if (options.vsync) {
        vsync_ = SDL_GL_SetSwapInterval(1) == 0;
        // Frames are then paced by sleeping to the display's rate.
        if (!vsync_)
            Log::Info(std::string("SDL: no vsync here (") + SDL_GetError() + "); pacing frames by the clock");
    } else {
        SDL_GL_SetSwapInterval(0);
    }

    renderer_ = std::make_unique<GlRenderer>();
    if (!renderer_->valid()) {
        Log::Error("SDL: the OpenGL renderer could not be set up");
        Close();
        return false;
    }
    paused_ = false;
    mouseHeld_ = false;
    fullscreen_ = false;
    redrawRequested_ = true;
    UpdateDrawableSize();
    return true;
}

void SdlPlatform::Close() {
    // The renderer's GL objects go while their context still exists.
    renderer_.reset();
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (sdlInitialised_) SDL_QuitSubSystem(kSubsystems);
    sdlInitialised_ = false;
}

void SdlPlatform::UpdateDrawableSize() {
    if (!window_) return;
    int reportedWidth = 1, reportedHeight = 1;
    SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
    SDL_GL_GetDrawableSize(window_, &reportedWidth, &reportedHeight);
    reportedWidth = std::max(1, reportedWidth);
    reportedHeight = std::max(1, reportedHeight);
    drawableWidth_ = reportedWidth;
    drawableHeight_ = reportedHeight;
    int realWidth = 0, realHeight = 0;
    if (context_ && QueryCurrentDrawableSize(realWidth, realHeight) &&
        (realWidth != reportedWidth || realHeight != reportedHeight)) {
        // SDL's size is what it asked for (a fullscreen mode nobody granted, a window the driver shrank);
        // the frame is drawn at the size the window really has, and the pointer is mapped through it at the
        // same points-to-pixels ratio.
        windowWidth_ = std::max(1, realWidth * std::max(1, windowWidth_) / reportedWidth);
        windowHeight_ = std::max(1, realHeight * std::max(1, windowHeight_) / reportedHeight);
        drawableWidth_ = realWidth;
        drawableHeight_ = realHeight;
    }
    Screen::SetSize(drawableWidth_, drawableHeight_);
    if (renderer_) renderer_->SetFramebufferSize(drawableWidth_, drawableHeight_);
    redrawRequested_ = true;
    // The display's density, scaled to drawable pixels (points on high-DPI desktops).
    float ddpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && windowWidth_ > 0)
        Screen::SetDpi(ddpi * static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_));
    else
        Screen::SetDpi(0.0f);
    glViewport(0, 0, drawableWidth_, drawableHeight_);
}

Vector2 SdlPlatform::MouseToPixels(int x, int y) const {
    // Window coordinates are points on high-DPI displays; the game works in drawable pixels, y up.
    const float sx = static_cast<float>(drawableWidth_) / static_cast<float>(std::max(1, windowWidth_));
    const float sy = static_cast<float>(drawableHeight_) / static_cast<float>(std::max(1, windowHeight_));
    return {static_cast<float>(x) * sx, static_cast<float>(drawableHeight_) - static_cast<float>(y) * sy};
}

void SdlPlatform::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    Application::OnApplicationPause(paused);
}

void SdlPlatform::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                Application::Quit();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                SetPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                SetPaused(false);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_RESIZED:
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        UpdateDrawableSize();
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        redrawRequested_ = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        SetPaused(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                        SetPaused(false);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const Vector2 p(e.tfinger.x * static_cast<float>(drawableWidth_),
                                (1.0f - e.tfinger.y) * static_cast<float>(drawableHeight_));
                const int id = FingerIdOf(e.tfinger.fingerId);
                if (e.type == SDL_FINGERDOWN)
                    Input::FingerDown(id, p);
                else if (e.type == SDL_FINGERMOTION)
                    Input::FingerMove(id, p);
                else
                    Input::FingerUp(id, p);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Touches also arrive as synthesised mouse events; the finger events already carry them.
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                const int button = MouseButtonIndex(e.button.button);
                if (button < 0) break;
                const bool pressed = e.type == SDL_MOUSEBUTTONDOWN;
                const Vector2 p = MouseToPixels(e.button.x, e.button.y);
                Input::MouseButton(button, pressed, p);
                if (button != 0 || pressed == mouseHeld_) break;
                mouseHeld_ = pressed;
                if (pressed)
                    Input::FingerDown(Input::kMouseFingerId, p);
                else
                    Input::FingerUp(Input::kMouseFingerId, p);
                break;
            }
            case SDL_MOUSEMOTION: {
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                const Vector2 p = MouseToPixels(e.motion.x, e.motion.y);
                Input::MouseMove(p);
                if (mouseHeld_) Input::FingerMove(Input::kMouseFingerId, p);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (e.key.repeat) break;
                const Key key = KeyFor(e.key.keysym.scancode);
                if (key == Key::None) break;
                const bool pressed = e.type == SDL_KEYDOWN;
                Input::KeyEvent(key, pressed);
                if (key == Key::F11 && pressed) SetFullscreen(!fullscreen_);
                break;
            }
            default:
                break;
        }
    }
}

bool SdlPlatform::WaitForEvents(double timeoutSeconds) {
    const int ms = static_cast<int>(std::clamp(timeoutSeconds, 0.0, 10.0) * 1000.0 + 0.5);
    // A null event leaves what arrives in the queue for PollEvents.
    return SDL_WaitEventTimeout(nullptr, ms) == 1;
}

double SdlPlatform::displayPeriodSeconds() const {
    SDL_DisplayMode mode;
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (SDL_GetCurrentDisplayMode(std::max(0, display), &mode) == 0 && mode.refresh_rate >= 20 &&
        mode.refresh_rate <= 1000)
        return 1.0 / static_cast<double>(mode.refresh_rate);
    return 1.0 / 60.0;
}

void SdlPlatform::FinishFrames() {
    if (context_) glFinish();
}

IRenderer& SdlPlatform::renderer() {
    SDL_assert(renderer_ != nullptr);
    return *renderer_;
}

void SdlPlatform::Present() {
    if (window_) SDL_GL_SwapWindow(window_);
}

bool SdlPlatform::SaveScreenshot(const std::string& path) {
    if (!renderer_) {
        Log::Error("Screenshot: no window is open to save " + path);
        return false;
    }
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    if (!renderer_->ReadPixels(rgba, width, height)) {
        Log::Error("Screenshot: cannot read the frame for " + path);
        return false;
    }
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        Log::Error("Screenshot: cannot write " + path);
        return false;
    }
    return true;
}

void SdlPlatform::SetFullscreen(bool fullscreen) {
    if (!window_ || fullscreen == fullscreen_) return;
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("SDL: cannot change fullscreen mode: ") + SDL_GetError());
        return;
    }
    fullscreen_ = fullscreen;
    UpdateDrawableSize();
}

double SdlPlatform::NowSeconds() {
    static const double period = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) * period;
}

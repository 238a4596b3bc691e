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
#include "platform/sdl/sdl_events.h"

namespace {

// Open and Close must name the same set, because SDL counts the starts and quits of each
// subsystem.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
// Room left for the title bar and borders when the window is shrunk to fit the display.
constexpr int kDecorationAllowance = 48;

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

// The in-class initialisers have already run here, so the Close inside the assignment finds null
// handles and shuts nothing down.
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
    events_ = other.events_;
    suspended_ = other.suspended_;
    glRebuilds_ = other.glRebuilds_;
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
    // A phone's touches come as finger events only: SDL's mouse made from them (and its touches made
    // from the mouse) would press every button twice. The game is played upright.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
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
    events_.Reset();
    suspended_ = false;
    fullscreen_ = false;
    redrawRequested_ = true;
    UpdateDrawableSize();
    return true;
}

// Each handle is checked and then cleared, so this may run twice, after a failed Open or on a
// moved-from object. The order matters: renderer, context, window, and SDL itself last.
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
    events_.SetGeometry(drawableWidth_, drawableHeight_, windowWidth_, windowHeight_);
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

void SdlPlatform::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
}

void SdlPlatform::HandleEvent(const SDL_Event& e) {
    switch (events_.Translate(e)) {
        case SdlWindowRequest::None:
            break;
        case SdlWindowRequest::Resize:
            UpdateDrawableSize();
            break;
        case SdlWindowRequest::Redraw:
            redrawRequested_ = true;
            break;
        case SdlWindowRequest::ToggleFullscreen:
            SetFullscreen(!fullscreen_);
            break;
        case SdlWindowRequest::Suspend:
            // Whatever GL was asked to do is done before the system takes the surface away.
            if (context_ && !suspended_) glFinish();
            suspended_ = true;
            break;
        case SdlWindowRequest::Resume:
            suspended_ = false;
            RestoreGraphics();
            break;
    }
}

void SdlPlatform::RestoreGraphics() {
    if (!window_) return;
    // A phone may have destroyed the context while the game was away; then everything GL held is gone
    // and is made again. A context that is still there only needs to be current again.
    const bool current = context_ && SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) == 0;
    if (!current) {
        Log::Warning("SDL: the OpenGL context was lost in the background; making it again");
        // Without a picture there is no game to show: the profile was saved on the way out, so the game
        // ends instead of drawing with nothing.
        if (!RebuildGraphics()) Application::Quit();
        return;
    }
    UpdateDrawableSize();
}

bool SdlPlatform::RebuildGraphics() {
    if (!window_) return false;
    // The renderer's objects go with their context; the new context is asked for with the attributes the
    // window was opened with (SDL keeps them).
    renderer_.reset();
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = SDL_GL_CreateContext(window_);
    if (!context_ || SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) != 0) {
        Log::Error(std::string("SDL: cannot make a new OpenGL context: ") + SDL_GetError());
        return false;
    }
    SDL_GL_SetSwapInterval(vsync_ ? 1 : 0);
    auto renderer = std::make_unique<GlRenderer>();
    if (!renderer->valid()) {
        Log::Error("SDL: the OpenGL renderer could not be set up again");
        return false;
    }
    renderer_ = std::move(renderer);
    ++glRebuilds_;
    UpdateDrawableSize();
    return true;
}

bool SdlPlatform::WaitForEvents(double timeoutSeconds) {
    // Rounded to the nearest millisecond: 0.0166 s gives 17, and 25 s is cut to 10000. A negative
    // time becomes 0 and returns at once; passed on as -1, it would make SDL wait without limit.
    const int ms = static_cast<int>(std::clamp(timeoutSeconds, 0.0, 10.0) * 1000.0 + 0.5);
    // A null event leaves what arrives in the queue for PollEvents.
    return SDL_WaitEventTimeout(nullptr, ms) == 1;
}

double SdlPlatform::displayPeriodSeconds() const {
    SDL_DisplayMode mode;
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    // A failed display lookup gives a negative index, which becomes display 0. Rates outside 20 to
    // 1000, among them the 0 that SDL uses for unknown, fall back to 1/60; 144 Hz gives about
    // 0.00694 s.
    if (SDL_GetCurrentDisplayMode(std::max(0, display), &mode) == 0 && mode.refresh_rate >= 20 &&
        mode.refresh_rate <= 1000)
        return 1.0 / static_cast<double>(mode.refresh_rate);
    return 1.0 / 60.0;
}

void SdlPlatform::FinishFrames() {
    if (context_) glFinish();
}

// Call it only while isOpen() is true. The reference ends with Close, a new Open or a move of the
// platform.
IRenderer& SdlPlatform::renderer() {
    SDL_assert(renderer_ != nullptr);
    return *renderer_;
}

void SdlPlatform::Present() {
    // In the background a phone's surface is gone: nothing is swapped onto it.
    if (window_ && !suspended_) SDL_GL_SwapWindow(window_);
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
    // Four bytes a pixel and no padding between rows: a frame 540 wide has a stride of 2160 bytes.
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        Log::Error("Screenshot: cannot write " + path);
        return false;
    }
    return true;
}

void SdlPlatform::SetFullscreen(bool fullscreen) {
    if (!window_ || fullscreen == fullscreen_) return;
    // The desktop variant keeps the display's current mode and stretches the window over it. On
    // failure the field and the sizes stay as they were.
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("SDL: cannot change fullscreen mode: ") + SDL_GetError());
        return;
    }
    fullscreen_ = fullscreen;
    // Refreshed at once, so code that runs before the next PollEvents already sees the new size.
    UpdateDrawableSize();
}

// The counter starts at an arbitrary point, so only the difference between two readings means
// anything. Its frequency is fixed while the system runs, which lets the period be worked out
// once.
double SdlPlatform::NowSeconds() {
    static const double period = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) * period;
}

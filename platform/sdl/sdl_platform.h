#pragma once
// platform/sdl/ with platform/gl/ is the backend: the only code that includes SDL, OpenGL and stb. It
// may include the engine layer (platform/) and nothing of the game; only the executable and the tests
// link it, so headless runs never need a window.
//
// The SDL window with its OpenGL context and renderer: opens them, turns SDL's events into the engine's
// input, screen size, pause and quit notifications, presents frames and saves screenshots.
#include <memory>
#include <string>
#include <utility>

#include "platform/render_list.h"
#include "platform/sdl/sdl_events.h"

struct SDL_Window;
union SDL_Event;
class GlRenderer;

struct WindowOptions {
    std::string title = "Sidetrack";
    int width = 540, height = 960;  // portrait; shrunk, keeping the aspect, to fit a smaller display
    bool vsync = true;
    bool offscreen = false;  // a hidden window, for screenshots and tests (with SDL_VIDEODRIVER=offscreen)
    // An OpenGL ES 3.0 context, as phones have, instead of desktop 3.3 core; SIDETRACK_GLES=1 in the
    // environment asks for it too.
    bool gles = false;
};

class SdlPlatform {
  public:
    SdlPlatform();
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;
    SdlPlatform(SdlPlatform&& other) noexcept;
    SdlPlatform& operator=(SdlPlatform&& other) noexcept;

    // Creates the window, a GL 3.3 core (or ES 3.0) context and the renderer; logs the context it got, or
    // why it failed and returns false.
    bool Open(const WindowOptions& options);
    void Close();
    [[nodiscard]] bool isOpen() const { return renderer_ != nullptr; }

    // Drains SDL's queue into Input, Screen and Application; call once per frame before Input::BeginFrame.
    void PollEvents();
    // One event, as PollEvents hands each on (tests push their own).
    void HandleEvent(const SDL_Event& e);
    // Coming back from the background: makes the GL context current again, or makes a new context and
    // renderer when the old one was lost (a failure to is logged and ends the game).
    void RestoreGraphics();
    // Drops the renderer and its context and makes both anew; false (logged) when that fails, and then
    // nothing can be drawn (isOpen() is false).
    bool RebuildGraphics();
    // How many times the GL context and the renderer were made anew.
    [[nodiscard]] int graphicsRebuilds() const { return glRebuilds_; }
    // Between a background event and the foreground: nothing is presented.
    [[nodiscard]] bool suspended() const { return suspended_; }
    // Sleeps until an event is waiting (left in the queue for PollEvents) or the time is up; true on an
    // event.
    bool WaitForEvents(double timeoutSeconds);
    // Valid while open.
    [[nodiscard]] IRenderer& renderer();
    void Present();
    // Blocks until the GPU has finished every frame handed to it (for honest frame timings).
    void FinishFrames();
    // The size of the frame the window really shows, in pixels. Without a window manager a fullscreen
    // request changes nothing on screen though SDL reports the display's size, so this asks the GL
    // drawable itself where it can.
    [[nodiscard]] int drawableWidth() const { return drawableWidth_; }
    [[nodiscard]] int drawableHeight() const { return drawableHeight_; }
    // The window lost its last picture (uncovered, resized, mode changed) and needs a new frame; reading
    // clears it.
    bool TakeRedrawRequest() { return std::exchange(redrawRequested_, false); }
    // Unfocused, minimised or sent to the background: the player is not watching.
    [[nodiscard]] bool inBackground() const { return events_.inBackground(); }
    // Seconds between the display's refreshes (1/60 when the display does not say).
    [[nodiscard]] double displayPeriodSeconds() const;
    // The swap interval was accepted; whether the swap really waits for the display is for the caller to see.
    [[nodiscard]] bool vsync() const { return vsync_; }
    // Writes the last rendered frame as a PNG; call it after rendering and before Present.
    bool SaveScreenshot(const std::string& path);
    void SetFullscreen(bool fullscreen);
    [[nodiscard]] bool fullscreen() const { return fullscreen_; }
    // The context is OpenGL ES (asked for, and granted).
    [[nodiscard]] bool gles() const { return gles_; }

    // A monotonic clock for the frame loop, in seconds.
    [[nodiscard]] static double NowSeconds();

  private:
    void UpdateDrawableSize();
    void LogContext() const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    std::unique_ptr<GlRenderer> renderer_;
    bool sdlInitialised_ = false;
    SdlEventTranslator events_;
    bool suspended_ = false;
    int glRebuilds_ = 0;
    bool fullscreen_ = false;
    bool gles_ = false;
    bool vsync_ = false;
    bool redrawRequested_ = true;
    int drawableWidth_ = 1, drawableHeight_ = 1;
    int windowWidth_ = 1, windowHeight_ = 1;
};

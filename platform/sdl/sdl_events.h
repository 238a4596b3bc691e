#pragma once
// SDL's events as the game hears them: fingers, the mouse and keys become Input, the phone's lifecycle
// (background, foreground, terminating, low memory) becomes Application's notifications. The window feeds
// every event it polls through here, and tests feed SDL_Event values they build themselves, so what a
// test proves of a touch is what a phone's touch does. What only the window can do (resize, redraw,
// restore its GL context) comes back as a request.
#include <cstdint>

#include "platform/math.h"

union SDL_Event;

enum class SdlWindowRequest : uint8_t {
    None,
    Resize,            // the window's size changed: measure the drawable again
    Redraw,            // the picture was lost (uncovered)
    ToggleFullscreen,  // F11
    Suspend,           // going to the background: draw nothing until Resume
    Resume,            // back in the foreground: the GL context may have been lost
};

class SdlEventTranslator {
  public:
    // The frame in drawable pixels and the window in SDL's window coordinates (points on high-DPI
    // displays), for mapping the mouse and the fingers' normalised positions.
    void SetGeometry(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight);
    // Forgets held buttons and the background state (a window opened anew).
    void Reset();

    SdlWindowRequest Translate(const SDL_Event& e);

    // Unfocused, minimised or sent to the background: the player is not watching.
    [[nodiscard]] bool inBackground() const { return background_; }

  private:
    void SetBackground(bool background);
    void ReleaseEverything();
    [[nodiscard]] Vector2 MouseToPixels(int x, int y) const;

    int drawableWidth_ = 1, drawableHeight_ = 1;
    int windowWidth_ = 1, windowHeight_ = 1;
    bool background_ = false;
    bool mouseHeld_ = false;
};

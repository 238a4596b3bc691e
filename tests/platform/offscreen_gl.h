#pragma once
// One offscreen window with an OpenGL 3.3 context (ES 3.0 with SIDETRACK_GLES=1) shared by a test suite
// (creating a context costs more than the frames); suites skip when the machine has none.
#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/input.h"
#include "platform/log.h"
#include "platform/sdl/sdl_platform.h"

namespace gl_test {

class OffscreenGl {
  public:
    static void Open(int width, int height) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        LogCapture quiet;
        screenBefore_ = {Screen::width(), Screen::height()};
        platform_.emplace();
        WindowOptions options;
        options.width = width;
        options.height = height;
        options.vsync = false;
        options.offscreen = true;
        if (!platform_->Open(options)) platform_.reset();
    }
    static void Close() {
        platform_.reset();
        Screen::SetSize(screenBefore_.first, screenBefore_.second);
    }
    [[nodiscard]] static bool available() { return platform_.has_value(); }
    [[nodiscard]] static SdlPlatform& platform() { return *platform_; }

  private:
    static inline std::optional<SdlPlatform> platform_;
    static inline std::pair<int, int> screenBefore_{0, 0};
};

}  // namespace gl_test

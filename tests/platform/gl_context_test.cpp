// Which OpenGL the window gets: desktop 3.3 core by default, ES 3.0 (as on phones) when the window options
// or SIDETRACK_GLES ask for it, and the renderer works on either.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/input.h"
#include "platform/log.h"
#include "platform/sdl/sdl_platform.h"

namespace {

// Sets or clears an environment variable for a scope, and puts the old value back.
class ScopedEnvironment {
  public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnvironment() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(GlContext, TheSwitchAndTheEnvironmentChooseES) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    struct Case {
        bool option;
        const char* environment;
        bool es;
    };
    const Case cases[] = {
        {false, nullptr, false}, {true, nullptr, true}, {false, "1", true}, {false, "0", false}};
    const int width = Screen::width(), height = Screen::height();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("option ") + (c.option ? "on" : "off") + ", SIDETRACK_GLES " +
                     (c.environment ? std::string("'") + c.environment + "'" : "unset"));
        const ScopedEnvironment environment("SIDETRACK_GLES", c.environment);
        SdlPlatform platform;
        WindowOptions options;
        options.width = 32;
        options.height = 48;
        options.vsync = false;
        options.offscreen = true;
        options.gles = c.option;
        LogCapture log;
        if (!platform.Open(options)) {
            if (!c.es) GTEST_SKIP() << "no offscreen OpenGL window on this machine (SDL offscreen driver)";
            ADD_FAILURE() << "no OpenGL ES 3.0 context";
            continue;
        }
        EXPECT_EQ(platform.gles(), c.es);
        EXPECT_EQ(!epoxy_is_desktop_gl(), c.es);
        EXPECT_TRUE(log.Contains(c.es ? "ES context" : "desktop context"));
        // A frame on it clears and reads back without a GL error.
        RenderList list;
        list.width = 32;
        list.height = 48;
        list.skyHorizon = Vector3(1.0f, 0.0f, 0.0f);
        list.skyTop = list.skyHorizon;
        platform.renderer().Render(list);
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        ASSERT_TRUE(platform.renderer().ReadPixels(rgba, w, h));
        EXPECT_EQ(rgba[0], 255);
        EXPECT_EQ(rgba[1], 0);
    }
    Screen::SetSize(width, height);
}

}  // namespace

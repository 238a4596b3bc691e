// The window's real size against what SDL was asked for: a window the driver's display made smaller, and a
// fullscreen request nothing granted. The game must lay out and draw at the size the window has.
#include "platform/sdl/sdl_platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/game_app.h"
#include "app/options.h"
#include "app/sdl_presenter.h"
#include "platform/application.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/render_list.h"
#include "tests/app/game_fixture.h"

namespace {

class WindowSize : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        game_test::UseEmptyProfileFolder();
    }
    void TearDown() override {
        app_.reset();
        platform_.reset();
        Screen::SetSize(540, 960);
    }
    bool Open(int width, int height, bool offscreen) {
        platform_ = std::make_unique<SdlPlatform>();
        WindowOptions options;
        options.width = width;
        options.height = height;
        options.offscreen = offscreen;
        options.vsync = false;
        LogCapture quiet;
        return platform_->Open(options);
    }
    // The size of the frame the renderer draws for the current screen.
    std::pair<int, int> DrawnSize() {
        RenderList list;
        list.width = Screen::width();
        list.height = Screen::height();
        platform_->renderer().Render(list);
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(platform_->renderer().ReadPixels(rgba, w, h));
        return {w, h};
    }
    std::unique_ptr<SdlPlatform> platform_;
    std::unique_ptr<GameApp> app_;
};

// A 720x1280 window on the driver's smaller display is shrunk to fit it; the game boots, lays out and
// draws at the shrunk size, not at the size the options asked for.
TEST_F(WindowSize, AWindowShrunkToTheDisplayIsLaidOutAndDrawnAtItsRealSize) {
    if (!Open(720, 1280, false))
        GTEST_SKIP() << "no OpenGL 3.3 window on this machine (SDL offscreen driver)";
    const int w = platform_->drawableWidth(), h = platform_->drawableHeight();
    if (w >= 720) GTEST_SKIP() << "the display holds a 720x1280 window: nothing was shrunk";
    Options options;
    options.width = 720;
    options.height = 1280;
    options.seed = 1;
    options.seconds = 0.25;
    SdlPresenter presenter(*platform_);
    app_ = std::make_unique<GameApp>(options);
    ASSERT_TRUE(app_->Boot(&presenter)) << app_->startupError();
    EXPECT_EQ(Screen::width(), w);
    EXPECT_EQ(Screen::height(), h);
    EXPECT_EQ(app_->Run(&presenter, &SdlPlatform::NowSeconds), 0);
    EXPECT_GT(app_->report().drawnFrames, 0);
    EXPECT_EQ(Screen::width(), w);
    EXPECT_EQ(DrawnSize(), std::make_pair(w, h));
}

// Without a window manager a fullscreen request changes nothing on screen while SDL reports the display's
// size: the frame stays the window's.
TEST_F(WindowSize, AFullscreenRequestNothingGrantedKeepsTheWindowsSize) {
    if (!Open(300, 500, false)) GTEST_SKIP() << "no OpenGL 3.3 window on this machine (SDL offscreen driver)";
    ASSERT_EQ(platform_->drawableWidth(), 300);
    ASSERT_EQ(platform_->drawableHeight(), 500);
    platform_->SetFullscreen(true);
    platform_->PollEvents();
    EXPECT_EQ(platform_->drawableWidth(), 300);
    EXPECT_EQ(platform_->drawableHeight(), 500);
    EXPECT_EQ(Screen::width(), 300);
    EXPECT_EQ(Screen::height(), 500);
    EXPECT_EQ(DrawnSize(), std::make_pair(300, 500));
    platform_->SetFullscreen(false);
    platform_->PollEvents();
    EXPECT_EQ(Screen::width(), 300);
    EXPECT_EQ(DrawnSize(), std::make_pair(300, 500));
}

}  // namespace

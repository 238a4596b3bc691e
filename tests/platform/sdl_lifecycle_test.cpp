// The window's side of a phone's lifecycle and touches, on a real (offscreen) window: events pushed onto
// SDL's queue reach the game through PollEvents as they would from the system, nothing is presented in
// the background, and a GL context made anew (as after a phone lost it) draws the same picture.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/application.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/render_list.h"
#include "platform/sdl/sdl_platform.h"

namespace {

constexpr int kWidth = 72, kHeight = 128;

class WindowLifecycle : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        screenBefore_ = {Screen::width(), Screen::height()};
        platform_ = std::make_unique<SdlPlatform>();
        WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.vsync = false;
        options.offscreen = true;
        LogCapture quiet;
        if (!platform_->Open(options)) {
            platform_.reset();
            GTEST_SKIP() << "no offscreen OpenGL context on this machine (SDL offscreen driver)";
        }
        Input::Reset();
    }
    void TearDown() override {
        platform_.reset();
        Input::Reset();
        Screen::SetSize(screenBefore_.first, screenBefore_.second);
    }
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void Push(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        Push(e);
    }
    // A picture using every kind of GL object the renderer keeps: shaded shapes, flat rects, text.
    static RenderList Picture() {
        RenderList list;
        list.width = kWidth;
        list.height = kHeight;
        list.projection = glm::perspectiveLH_NO(1.0f, float(kWidth) / kHeight, 0.3f, 100.0f);
        list.lightDirection = Vector3(0.0f, 0.0f, 1.0f);
        list.lightColor = Vector3(0.8f);
        list.ambientColor = Vector3(0.2f);
        list.skyTop = Vector3(0.1f, 0.1f, 0.4f);
        list.skyHorizon = Vector3(0.9f, 0.6f, 0.3f);
        list.fogStart = 200.0f;
        list.fogEnd = 300.0f;
        DrawItem box;
        box.shape = MeshShape::Box;
        box.model = glm::scale(glm::translate(Matrix4(1.0f), Vector3(0.0f, 0.0f, 6.0f)), Vector3(2.0f));
        box.color = Vector4(0.8f, 0.2f, 0.2f, 1.0f);
        list.items.push_back(box);
        RectItem rect;
        rect.min = Vector2(4.0f, 4.0f);
        rect.max = Vector2(40.0f, 24.0f);
        rect.color = Vector4(0.1f, 0.9f, 0.3f, 1.0f);
        list.rects.push_back(rect);
        list.AddText("88", Vector2(8.0f, 90.0f), 24.0f, Vector4(1.0f));
        return list;
    }
    std::vector<uint8_t> Draw() {
        platform_->renderer().Render(Picture());
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(platform_->renderer().ReadPixels(rgba, w, h));
        return rgba;
    }
    std::unique_ptr<SdlPlatform> platform_;
    std::pair<int, int> screenBefore_{0, 0};
};

TEST_F(WindowLifecycle, BackgroundSuspendsTheWindowAndANewContextDrawsTheSamePicture) {
    int paused = 0, resumed = 0;
    Application::OnApplicationPause.Subscribe([&](bool away) { ++(away ? paused : resumed); });
    const std::vector<uint8_t> before = Draw();
    ASSERT_FALSE(before.empty());

    Push(SDL_APP_WILLENTERBACKGROUND);
    Push(SDL_APP_DIDENTERBACKGROUND);
    platform_->PollEvents();
    EXPECT_TRUE(platform_->inBackground());
    EXPECT_TRUE(platform_->suspended());
    EXPECT_EQ(paused, 1) << "told once, however many events say so";
    platform_->Present();  // nothing to present onto; must not fail

    // What a phone may do while the game is away: every GL object is gone.
    // (The new renderer may well be allocated where the old one was, so its address proves nothing.)
    ASSERT_TRUE(platform_->RebuildGraphics());
    EXPECT_EQ(platform_->graphicsRebuilds(), 1);

    Push(SDL_APP_WILLENTERFOREGROUND);
    Push(SDL_APP_DIDENTERFOREGROUND);
    platform_->PollEvents();
    EXPECT_FALSE(platform_->inBackground());
    EXPECT_FALSE(platform_->suspended());
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(platform_->graphicsRebuilds(), 1) << "a context that survived is only made current";
    EXPECT_EQ(platform_->drawableWidth(), kWidth);
    EXPECT_EQ(Draw(), before) << "the rebuilt renderer draws what the first one drew";
}

TEST_F(WindowLifecycle, FingersOnTheQueueBecomeTouchesAndTheMouseMadeFromThemIsDropped) {
    SDL_Event down{};
    down.type = SDL_FINGERDOWN;
    down.tfinger.touchId = 5;
    down.tfinger.fingerId = 2;
    down.tfinger.x = 0.25f;
    down.tfinger.y = 0.75f;
    Push(down);
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    mouse.button.which = SDL_TOUCH_MOUSEID;
    mouse.button.button = SDL_BUTTON_LEFT;
    mouse.button.x = kWidth / 4;
    mouse.button.y = kHeight * 3 / 4;
    Push(mouse);
    platform_->PollEvents();
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 0.25f * kWidth);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 0.25f * kHeight) << "y up from the bottom";
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS), "0");
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_ORIENTATIONS), "Portrait");
}

}  // namespace

/*
 * Adapts SdlPlatform to the Presenter interface, so that a loop written against Presenter can
 * drive an SDL window. Apart from Sleep, the calls pass straight to the platform with their
 * arguments and results unchanged. The only state is the reference to that platform.
 */
#pragma once

#include <chrono>
#include <string>
#include <thread>

#include "app/game_app.h"
#include "platform/sdl/sdl_platform.h"

// Hands the frame loop the window's events, renderer, swap and real drawable size.
class SdlPresenter : public Presenter {
  public:
    explicit SdlPresenter(SdlPlatform& p) : platform_(p) {}
    void PollEvents() override { platform_.PollEvents(); }
    void WaitForEvents(double timeoutSeconds) override { platform_.WaitForEvents(timeoutSeconds); }
    // Blocks the calling thread through the standard library, so no events are polled until it
    // returns; zero or a negative time does not wait.
    void Sleep(double seconds) override {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
    IRenderer& renderer() override { return platform_.renderer(); }
    void Present() override { platform_.Present(); }
    void FinishFrames() override { platform_.FinishFrames(); }
    bool SaveScreenshot(const std::string& path) override { return platform_.SaveScreenshot(path); }
    [[nodiscard]] int drawableWidth() const override { return platform_.drawableWidth(); }
    [[nodiscard]] int drawableHeight() const override { return platform_.drawableHeight(); }
    bool TakeRedrawRequest() override { return platform_.TakeRedrawRequest(); }
    [[nodiscard]] bool inBackground() const override { return platform_.inBackground(); }
    [[nodiscard]] bool suspended() const override { return platform_.suspended(); }
    [[nodiscard]] double displayPeriodSeconds() const override { return platform_.displayPeriodSeconds(); }
    [[nodiscard]] bool vsync() const override { return platform_.vsync(); }

  private:
    // Not owned: the platform must outlive this object.
    SdlPlatform& platform_;
};

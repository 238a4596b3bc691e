#pragma once
// A scene with one UI root at a chosen window size for toolkit tests; frames advance input and time like
// the game loop, and taps go in through the input system as a finger would.
#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui/ui_root.h"

namespace ui_test {

class UITestScene : public ::testing::Test {
  protected:
    explicit UITestScene(int width = 540, int height = 960) : width_(width), height_(height) {}

    void SetUp() override {
        Time::Reset();
        Input::Reset();
        Screen::SetSize(width_, height_);
        Scene::SetCurrent(&scene);
        root = &scene.CreateObject("UI").AddComponent<UIRoot>();
    }
    void TearDown() override {
        Scene::SetCurrent(nullptr);
        Screen::SetSize(540, 960);
        Input::Reset();
        Time::Reset();
    }
    template <typename T>
    T& Add(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
        T& w = scene.CreateObject(name, parent ? parent : &root->transform()).AddComponent<T>();
        w.SetAnchor(anchor);
        w.position = position;
        w.size = size;
        return w;
    }
    void Frame(float dt = 1.0f / 60.0f) {
        Input::BeginFrame();
        Time::Advance(dt);
        scene.Frame();
    }
    // Input positions are y up; the UI's y is down.
    static Vector2 InputAt(Vector2 uiPixel) {
        return Vector2(uiPixel.x, static_cast<float>(Screen::height()) - uiPixel.y);
    }

    Scene scene{"UITest"};
    UIRoot* root = nullptr;

  private:
    int width_, height_;
};

}  // namespace ui_test

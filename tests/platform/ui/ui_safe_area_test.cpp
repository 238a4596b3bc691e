// The UI against a phone's safe area: anchors hold to the area the insets leave, the reference frame fits
// inside it, and a background band reaches past it to the screen's edges where it meets them, while a
// control at the same edge keeps its rect.
#include <gtest/gtest.h>

#include "platform/ui/ui_button.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_sprite.h"
#include "tests/platform/ui/ui_test_scene.h"

namespace {

class UISafeArea : public ui_test::UITestScene {
  protected:
    UISafeArea() : UITestScene(1080, 2340) {}
    void TearDown() override {
        Screen::SetSafeAreaInsets({});
        UITestScene::TearDown();
    }
};

TEST_F(UISafeArea, AnchorsHoldToTheSafeAreaAndBackgroundBandsReachTheScreensEdges) {
    auto& corner = Add<UIButton>("Corner", nullptr, {0.0f, 0.0f}, {0.0f, 0.0f}, {64.0f, 64.0f});
    corner.pivot = Vector2(0.0f);
    auto& bottomRight = Add<UISprite>("Badge", nullptr, {1.0f, 1.0f}, {0.0f, 0.0f}, {50.0f, 50.0f});
    bottomRight.pivot = Vector2(1.0f);
    auto& dim = Add<UIPanel>("Dim", nullptr, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    dim.anchorMax = Vector2(1.0f);
    dim.color = Vector4(0.0f, 0.0f, 0.0f, 0.5f);
    dim.blocksInput = true;
    auto& stripe = Add<UISprite>("Stripe", nullptr, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 300.0f});
    stripe.anchorMax = Vector2(1.0f, 0.0f);
    stripe.pivot = Vector2(0.5f, 0.0f);
    auto& inset = Add<UISprite>("Inset", nullptr, {0.0f, 0.0f}, {0.0f, 0.0f}, {-40.0f, -40.0f});
    inset.anchorMax = Vector2(1.0f);
    inset.pivot = Vector2(0.0f);
    inset.position = Vector2(20.0f);

    Screen::SetSafeAreaInsets({30, 100, 30, 60});
    root->Layout();
    // The reference 540x960 fits 1020x2180: the width decides.
    const float k = 1020.0f / 540.0f;
    EXPECT_FLOAT_EQ(root->pixelScale(), k);
    EXPECT_NEAR(corner.screenRect().min.x, 30.0f, 1e-3f);
    EXPECT_NEAR(corner.screenRect().min.y, 100.0f, 1e-3f);
    EXPECT_EQ(corner.backdropRect().min, corner.screenRect().min) << "a control keeps its rect";
    EXPECT_NEAR(bottomRight.screenRect().max.x, 1050.0f, 1e-3f);
    EXPECT_NEAR(bottomRight.screenRect().max.y, 2280.0f, 1e-3f);
    EXPECT_EQ(bottomRight.backdropRect().max, bottomRight.screenRect().max) << "a badge is no band";

    EXPECT_NEAR(dim.screenRect().min.y, 100.0f, 1e-3f);
    EXPECT_EQ(dim.backdropRect().min, Vector2(0.0f));
    EXPECT_EQ(dim.backdropRect().max, Vector2(1080.0f, 2340.0f));
    EXPECT_EQ(stripe.backdropRect().min, Vector2(0.0f)) << "the band meets the top and both sides";
    EXPECT_NEAR(stripe.backdropRect().max.y, 100.0f + 300.0f * k, 1e-2f) << "its lower edge stays";
    EXPECT_EQ(inset.backdropRect().min, inset.screenRect().min) << "inside the safe area: no band";

    // The dim takes a touch under the notch; the corner button is not reached through it there.
    EXPECT_EQ(root->HitTest(Vector2(5.0f, 5.0f)), &dim);

    // No insets: everything is where it was, the band at the screen's edges.
    Screen::SetSafeAreaInsets({});
    root->Layout();
    EXPECT_FLOAT_EQ(root->pixelScale(), 2.0f);
    EXPECT_EQ(corner.screenRect().min, Vector2(0.0f));
    EXPECT_EQ(dim.backdropRect().min, dim.screenRect().min);
    EXPECT_EQ(dim.backdropRect().max, dim.screenRect().max);
}

}  // namespace

/*
 * Runs the UI widgets through layout, input, tweening and drawing, and checks the results as
 * screen rects, hit tests, events and render items. A test builds widgets under the fixture's
 * root, then calls Frame or Layout before reading rects, since changed fields show there only
 * after a new layout. Touches enter through Input and are handled during the next Frame, while
 * Collect turns the laid-out tree into a RenderList. The window starts at 540x960, the reference
 * size, so reference units and screen pixels are equal unless a test resizes it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/input.h"
#include "platform/render_list.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_scroll_list.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_text.h"
#include "platform/ui/ui_toggle.h"
#include "platform/ui/ui_tween.h"
#include "tests/platform/ui/ui_test_scene.h"

namespace {

class UIToolkit : public ui_test::UITestScene {
  protected:
    // Press, move and lift each get their own frame, so the UI sees three separate steps. Lifting
    // at another point turns the same helper into a swipe.
    void Tap(Vector2 uiPixel, Vector2 liftAt) {
        Input::FingerDown(1, InputAt(uiPixel));
        Frame();
        Input::FingerMove(1, InputAt(liftAt));
        Frame();
        Input::FingerUp(1, InputAt(liftAt));
        Frame();
    }
};

TEST_F(UIToolkit, AnchorsHoldCornersAndTheReferenceFrameScalesToFitAnyWindow) {
    // Anchor and pivot are both the top right corner, so the offset is a margin: at scale 2 in a
    // window 1080 wide, the right edge lies at 1080 - 20 = 1060.
    auto& corner = Add<UISprite>("Corner", nullptr, {1.0f, 0.0f}, {-10.0f, 10.0f}, {100.0f, 50.0f});
    corner.pivot = Vector2(1.0f, 0.0f);
    auto& centre = Add<UISprite>("Centre", nullptr, {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 100.0f});
    // The width comes from the anchors, spread from 0 to 1 across the window, so a width of 0
    // still fills it. With the pivot at the bottom, the 80 units rise from the lower edge.
    auto& stretched = Add<UISprite>("Bar", nullptr, {0.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 80.0f});
    stretched.anchorMax = Vector2(1.0f, 1.0f);
    stretched.pivot = Vector2(0.5f, 1.0f);
    struct Case {
        int width, height;
        float scale;
    };
    // The scale is the smaller of width/540 and height/960, so the reference frame fits both ways:
    // 1920x1080 gives min(3.56, 1.125) = 1.125, and 800x960 stays at 1.
    for (const Case c :
         {Case{540, 960, 1.0f}, Case{1080, 1920, 2.0f}, Case{1920, 1080, 1.125f}, Case{800, 960, 1.0f}}) {
        Screen::SetSize(c.width, c.height);
        root->Layout();
        const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
        EXPECT_FLOAT_EQ(root->pixelScale(), c.scale) << c.width << "x" << c.height;
        EXPECT_NEAR(corner.screenRect().max.x, w - 10.0f * c.scale, 1e-3f);
        EXPECT_NEAR(corner.screenRect().min.y, 10.0f * c.scale, 1e-3f);
        EXPECT_NEAR(corner.screenRect().size().x, 100.0f * c.scale, 1e-3f);
        EXPECT_NEAR(centre.screenRect().centre().x, w * 0.5f, 1e-3f);
        EXPECT_NEAR(centre.screenRect().centre().y, h * 0.5f, 1e-3f);
        EXPECT_NEAR(stretched.screenRect().min.x, 0.0f, 1e-3f);
        EXPECT_NEAR(stretched.screenRect().max.x, w, 1e-3f);
        EXPECT_NEAR(stretched.screenRect().max.y, h, 1e-3f);
        EXPECT_NEAR(stretched.screenRect().size().y, 80.0f * c.scale, 1e-3f);
    }
}

TEST_F(UIToolkit, ScaleAndAlphaCarryToChildren) {
    auto& parent = Add<UIWidget>("Parent", nullptr, {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 200.0f});
    auto& child = Add<UISprite>("Child", &parent.transform(), {0.0f, 0.0f}, {0.0f, 0.0f}, {50.0f, 50.0f});
    // Puts the child's top left corner, not its centre, on the parent's corner, so its min can be
    // compared directly.
    child.pivot = Vector2(0.0f);
    parent.scale = Vector2(0.5f);
    parent.alpha = 0.5f;
    child.alpha = 0.5f;
    root->Layout();
    // The parent spans 170..370 x 380..580 at scale 1; halved about its centre (270, 480): 220..320.
    EXPECT_NEAR(child.screenRect().min.x, 220.0f, 1e-3f);
    // Vertically the parent's top edge moves from 380 to 480 - 100 * 0.5 = 430. The child's 50
    // units halve to 25, and its alpha multiplies with the parent's: 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(child.screenRect().min.y, 430.0f, 1e-3f);
    EXPECT_NEAR(child.screenRect().size().x, 25.0f, 1e-3f);
    EXPECT_FLOAT_EQ(child.drawAlpha(), 0.25f);
}

TEST_F(UIToolkit, ATapClicksAndASwipeOrAHiddenButtonDoesNot) {
    auto& button = Add<UIButton>("PlayButton", nullptr, {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 80.0f});
    int clicks = 0, presses = 0, releases = 0;
    button.OnClick.Subscribe([&] { ++clicks; });
    button.OnPress.Subscribe([&](bool down) { (down ? presses : releases) += 1; });
    Frame();
    // The button covers 170..370 x 440..520, so a drift of a few pixels stays on it and still
    // counts as a tap.
    Tap({270.0f, 480.0f}, {275.0f, 482.0f});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);
    Tap({270.0f, 480.0f}, {270.0f, 600.0f});  // dragged off: a swipe
    EXPECT_EQ(clicks, 1);
    Tap({20.0f, 20.0f}, {20.0f, 20.0f});  // missed
    EXPECT_EQ(clicks, 1);
    // An inactive button refuses both routes: a touch where it used to be, and a direct Click,
    // which returns false.
    button.gameObject().SetActive(false);
    Tap({270.0f, 480.0f}, {270.0f, 480.0f});
    EXPECT_FALSE(button.Click());
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIToolkit, HeldButtonDrawsSmallerAndDarker) {
    auto& button = Add<UIButton>("B", nullptr, {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 80.0f});
    button.color = Vector4(1.0f);
    Frame();
    // The finger is left down on purpose, since the held look is what gets checked; the fixture's
    // TearDown resets the input.
    Input::FingerDown(1, InputAt({270.0f, 480.0f}));
    Frame();
    ASSERT_TRUE(button.pressed());
    RenderList list;
    root->Collect(list);
    ASSERT_EQ(list.rects.size(), 1u);
    EXPECT_LT(list.rects[0].max.x - list.rects[0].min.x, 200.0f);
    EXPECT_LT(list.rects[0].color.r, 1.0f);
}

TEST_F(UIToolkit, PanelsDrawByDepthAndABlockingPanelTakesTheTouch) {
    auto& low = Add<UIPanel>("Low", nullptr, {0.5f, 0.5f}, {0.0f, 0.0f}, {540.0f, 960.0f});
    low.depth = 1;
    auto& button = Add<UIButton>("Below", &low.transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 80.0f});
    auto& high = Add<UIPanel>("High", nullptr, {0.5f, 0.5f}, {0.0f, 0.0f}, {540.0f, 960.0f});
    high.depth = 5;
    // The half alpha also identifies this backdrop in the render list below.
    high.color = Vector4(0.0f, 0.0f, 0.0f, 0.5f);
    // Created after the high panel but in a lower one: it still draws below.
    auto& late = Add<UISprite>("Late", &low.transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {10.0f, 10.0f});
    late.color = Vector4(1.0f, 0.0f, 0.0f, 1.0f);
    int clicks = 0;
    button.OnClick.Subscribe([&] { ++clicks; });
    Frame();
    RenderList list;
    root->Collect(list);
    // The button, the late sprite and the high panel's backdrop. The low panel, given no colour,
    // adds no rect.
    ASSERT_EQ(list.rects.size(), 3u);
    EXPECT_FLOAT_EQ(list.rects.back().color.a, 0.5f);  // the high panel's backdrop is last
    EXPECT_LT(list.rects[1].order, list.rects[2].order);
    // The high panel covers the whole window and draws on top, yet lets touches through until
    // blocksInput is set.
    EXPECT_EQ(root->HitTest({270.0f, 480.0f}), &button);
    high.blocksInput = true;
    Frame();
    EXPECT_EQ(root->HitTest({270.0f, 480.0f}), &high);
    Tap({270.0f, 480.0f}, {270.0f, 480.0f});
    EXPECT_EQ(clicks, 0);
    // Depth decides hit order as well as drawing order: the panel still blocks input, but the
    // button now lies above it and gets the tap.
    high.depth = 0;  // now below the button's panel
    Frame();
    Tap({270.0f, 480.0f}, {270.0f, 480.0f});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIToolkit, ToggleFlipsSliderFollowsTheFingerScrollListClampsAndClips) {
    auto& toggle = Add<UIToggle>("Sound", nullptr, {0.5f, 0.1f}, {0.0f, 0.0f}, {60.0f, 60.0f});
    bool seen = false;
    toggle.OnChange.Subscribe([&](bool v) { seen = v; });
    auto& slider = Add<UISlider>("Volume", nullptr, {0.5f, 0.3f}, {0.0f, 0.0f}, {400.0f, 40.0f});
    auto& list = Add<UIScrollList>("List", nullptr, {0.5f, 0.7f}, {0.0f, 0.0f}, {300.0f, 200.0f});
    list.cellSize = Vector2(300.0f, 100.0f);
    UIButton* rows[5];
    // The 1x1 size is a placeholder: the list places its children in cells of cellSize, one under
    // another.
    for (int i = 0; i < 5; ++i) rows[i] = &Add<UIButton>("Row", &list.transform(), {0, 0}, {0, 0}, {1, 1});
    Frame();
    EXPECT_TRUE(toggle.Click());
    EXPECT_TRUE(toggle.value);
    EXPECT_TRUE(seen);
    // The slider spans x 70..470 at y 288.
    Input::FingerDown(1, InputAt({170.0f, 288.0f}));
    Frame();
    // The value is the finger's share of the width: (170 - 70) / 400 = 0.25. Dragging on to x 470
    // gives 1.
    EXPECT_NEAR(slider.value(), 0.25f, 1e-3f);
    Input::FingerMove(1, InputAt({470.0f, 288.0f}));
    Frame();
    EXPECT_NEAR(slider.value(), 1.0f, 1e-3f);
    Input::FingerUp(1, InputAt({470.0f, 288.0f}));
    Frame();
    // Five rows of 100 less the 200 visible leave 300 to scroll.
    EXPECT_FLOAT_EQ(list.MaxScroll(), 300.0f);
    EXPECT_TRUE(rows[0]->laidOut());
    EXPECT_FALSE(rows[4]->laidOut());  // far below the list's rect
    // Clamped to 300. Row 4 then moves from 400..500 to 100..200 inside the list, and row 0 to
    // -300..-200, outside it; the next Frame applies this to laidOut.
    list.SetScroll(1000.0f);
    EXPECT_FLOAT_EQ(list.scroll(), 300.0f);
    Frame();
    EXPECT_FALSE(rows[0]->laidOut());
    EXPECT_TRUE(rows[4]->laidOut());
}

TEST_F(UIToolkit, TweensRunOnRealTimeWhileTheGameIsPaused) {
    auto& sprite = Add<UISprite>("S", nullptr, {0.5f, 0.5f}, {0.0f, 0.0f}, {10.0f, 10.0f});
    Frame();
    Time::SetTimeScale(0.0f);
    UITween::Alpha(sprite, 0.0f, 0.5f);
    UITween::Scale(sprite, Vector2(2.0f), 0.5f);
    UITween::Position(sprite, Vector2(100.0f, -50.0f), 0.5f);
    UITween::Rotation(sprite, 90.0f, 0.5f);
    // 15 frames make 0.25 s, halfway through the tweens. The 20 after them bring it to about 0.58
    // s, past the 0.5 s end, so the targets must be met exactly.
    for (int i = 0; i < 15; ++i) Frame();
    EXPECT_GT(sprite.alpha, 0.0f);
    EXPECT_LT(sprite.alpha, 1.0f);
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_FLOAT_EQ(sprite.alpha, 0.0f);
    EXPECT_FLOAT_EQ(sprite.scale.x, 2.0f);
    EXPECT_FLOAT_EQ(sprite.position.x, 100.0f);
    EXPECT_FLOAT_EQ(sprite.rotation, 90.0f);
    // A new tween of a kind replaces the running one instead of fighting it.
    UITween::Alpha(sprite, 1.0f, 1.0f);
    // 70 frames, about 1.17 s, outlast both tweens. Had the first kept running, it would have
    // finished last and left alpha at 1.
    UITween::Alpha(sprite, 0.5f, 0.1f);
    for (int i = 0; i < 70; ++i) Frame();
    EXPECT_FLOAT_EQ(sprite.alpha, 0.5f);
}

TEST_F(UIToolkit, RadialClockAndLabelsComeOutAsRenderItems) {
    auto& clock = Add<UISprite>("Clock", nullptr, {0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 100.0f});
    clock.shape = UISprite::Shape::Ellipse;
    clock.fillType = UISprite::FillType::Radial;
    clock.fillAmount = 0.3f;
    auto& label = Add<UILabel>("Time", &clock.transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 100.0f});
    label.text = "3";
    auto& wide = Add<UILabel>("Wide", nullptr, {0.5f, 0.1f}, {0.0f, 0.0f}, {50.0f, 40.0f});
    wide.text = "A very long line that cannot fit";
    Frame();
    RenderList list;
    root->Collect(list);
    // Labels add texts, not rects, so the clock is the single rect. Its radial fill travels as a
    // fraction in the item, and its child label gets a higher order so that it draws over the
    // face.
    ASSERT_EQ(list.rects.size(), 1u);
    EXPECT_TRUE(list.rects[0].ellipse);
    EXPECT_FLOAT_EQ(list.rects[0].fill, 0.3f);
    ASSERT_EQ(list.texts.size(), 2u);
    EXPECT_EQ(list.Text(list.texts[0]), "3");
    EXPECT_GT(list.texts[0].order, list.rects[0].order);
    EXPECT_LT(list.texts[1].pixelHeight, wide.fontSize);  // shrunk to its rect
}

TEST_F(UIToolkit, ButtonsAreFoundByNamePreferringOnesThatCanBeClicked) {
    auto& hidden = Add<UIButton>("BackButton", nullptr, {0.5f, 0.5f}, {0.0f, 0.0f}, {10.0f, 10.0f});
    hidden.gameObject().SetActive(false);
    EXPECT_EQ(UIButton::Find("BackButton"), &hidden);
    // Created after the hidden one, so a search that simply took the first match would still
    // return the inactive button.
    auto& shown = Add<UIButton>("BackButton", nullptr, {0.5f, 0.5f}, {0.0f, 0.0f}, {10.0f, 10.0f});
    EXPECT_EQ(UIButton::Find("BackButton"), &shown);
    EXPECT_EQ(UIButton::Find("Nothing"), nullptr);
}

}  // namespace

namespace {

TEST_F(UIToolkit, WrappingLabelsBreakBetweenWordsAndShrinkOnlyWhenTheLinesOverflow) {
    const std::string words = "one two three four five six seven eight nine ten";
    struct Case {
        const char* name;
        Vector2 size;
        std::string text;
        bool expectShrunk;
    };
    const Case cases[] = {
        {"roomy", {200.0f, 400.0f}, words, false},
        {"short", {200.0f, 30.0f}, words, true},
        {"breaks kept", {400.0f, 400.0f}, "first\nsecond", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& label = Add<UILabel>(c.name, nullptr, {0.5f, 0.5f}, {0.0f, 0.0f}, c.size);
        label.fontSize = 20.0f;
        label.wrap = true;
        label.text = c.text;
        Frame();
        const std::string& shown = label.DrawnText();
        const float h = label.FittedPixelHeight();
        // Every word survives, in order, and only spaces turned into line breaks.
        std::string joined = shown;
        // Both sides are flattened, because the text may hold line breaks of its own, as
        // "first\nsecond" does.
        std::replace(joined.begin(), joined.end(), '\n', ' ');
        std::string expected = c.text;
        std::replace(expected.begin(), expected.end(), '\n', ' ');
        EXPECT_EQ(joined, expected);
        size_t start = 0;
        int lines = 0;
        // The <= lets the last line be visited even when it is empty. For "first\nsecond", 12
        // characters long, start goes 0, 6, 13 and the loop ends with two lines.
        while (start <= shown.size()) {
            size_t end = shown.find('\n', start);
            if (end == std::string::npos) end = shown.size();
            // Measured at the fitted height, not at fontSize, since shrinking also narrows the
            // words. Half a pixel is allowed for rounding.
            EXPECT_LE(UIText::Measure(shown.substr(start, end - start), h),
                      label.screenRect().size().x + 0.5f);
            ++lines;
            start = end + 1;
        }
        // Makes sure the roomy case really wrapped: the ten words must not come out as one line at
        // full size.
        if (c.text == words && !c.expectShrunk) {
            EXPECT_GT(lines, 1);
        }
        EXPECT_EQ(h < label.fontSize - 0.01f, c.expectShrunk) << h;
        if (c.expectShrunk) {
            // The shrunk lines together must fit the label's 30 pixels of height; size.y can be
            // used directly as the scale is 1.
            EXPECT_LE(UIText::LineHeight(h) * static_cast<float>(lines), c.size.y + 0.5f);
        }
        // Labels stay in the scene until the test ends, so each is switched off before the next
        // case runs its frame.
        label.gameObject().SetActive(false);
    }
}

}  // namespace

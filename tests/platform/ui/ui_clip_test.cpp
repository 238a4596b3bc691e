// Scroll lists as windows: what lies in them is drawn and clicked only through the list's rect, windows
// inside windows see only what both let through, and sprites of the sheet come out as textured rects.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/gl/gl_renderer.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/render_list.h"
#include "platform/scene.h"
#include "platform/scene_fields.h"
#include "platform/scene_loader.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sprite_sheet.h"
#include "platform/time.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_components.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_progress_bar.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_scroll_list.h"
#include "platform/ui/ui_sprite.h"
#include "tests/platform/offscreen_gl.h"
#include "tests/platform/ui/ui_test_scene.h"
#include "tests/support/expect_log.h"

namespace {

// A UI root in a window twice the reference size, so that screen pixels and reference pixels differ.
class UIClip : public ui_test::UITestScene {
  protected:
    UIClip() : UITestScene(1080, 1920) {}
    // A plain sprite whose red channel tells its rect apart in the render list.
    UISprite& Marked(const char* name, Transform* parent, float mark) {
        UISprite& s = Add<UISprite>(name, parent, {0.5f, 0.5f}, {0.0f, 0.0f}, {10.0f, 10.0f});
        s.color = Vector4(mark, 0.0f, 0.0f, 1.0f);
        return s;
    }
    void Tap(Vector2 uiPixel) {
        Input::FingerDown(1, InputAt(uiPixel));
        Frame();
        Input::FingerUp(1, InputAt(uiPixel));
        Frame();
    }
    // The rect drawn with this mark, or null when nothing was.
    static const RectItem* RectMarked(const RenderList& list, float mark) {
        for (const RectItem& r : list.rects)
            if (r.color.r == mark) return &r;
        return nullptr;
    }
    static void ExpectClip(const RenderList& list, int16_t clip, const UIRect& expected) {
        ASSERT_GE(clip, 0);
        ASSERT_LT(static_cast<size_t>(clip), list.clips.size());
        EXPECT_EQ(list.clips[static_cast<size_t>(clip)].min, expected.min);
        EXPECT_EQ(list.clips[static_cast<size_t>(clip)].max, expected.max);
    }
};

// A 300x200 list in the middle of the reference frame holding rows 120 tall: the first row inside, the
// second crossing the list's lower edge, the third wholly below it.
class UIClipList : public UIClip {
  protected:
    void SetUp() override {
        UIClip::SetUp();
        below = &Add<UIButton>("Below", nullptr, {0.5f, 0.5f}, {0.0f, 0.0f}, {540.0f, 960.0f});
        below->color = Vector4(0.9f, 0.0f, 0.0f, 1.0f);
        below->OnClick.Subscribe([this] { ++belowClicks; });
        list = &Add<UIScrollList>("List", nullptr, {0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 200.0f});
        list->cellSize = Vector2(300.0f, 120.0f);
        for (int i = 0; i < 3; ++i) {
            rows[i] = &Add<UIButton>("Row", &list->transform(), {0, 0}, {0, 0}, {1, 1});
            rows[i]->color = Vector4(0.1f * static_cast<float>(i + 1), 0.0f, 0.0f, 1.0f);
            rows[i]->OnClick.Subscribe([this, i] { ++rowClicks[i]; });
        }
        label = &Add<UILabel>("RowLabel", &rows[1]->transform(), {0.5f, 0.5f}, {0, 0}, {200.0f, 40.0f});
        label->text = "second";
        // After the list in drawing order, so the window must end where the list's children do.
        outside = &Marked("Outside", nullptr, 0.5f);
        outside->SetAnchor({0.5f, 0.1f});
        Frame();
    }
    UIButton* below = nullptr;
    UIScrollList* list = nullptr;
    UIButton* rows[3] = {};
    UILabel* label = nullptr;
    UISprite* outside = nullptr;
    int belowClicks = 0;
    int rowClicks[3] = {};
};

TEST_F(UIClipList, ChildrenDrawThroughTheListsWindowAndOthersDrawWhole) {
    // At twice the reference size the list spans 240..840 x 760..1160 on screen.
    const UIRect window = list->screenRect();
    EXPECT_EQ(window.min, Vector2(240.0f, 760.0f));
    EXPECT_EQ(window.max, Vector2(840.0f, 1160.0f));
    EXPECT_GT(rows[1]->screenRect().max.y, window.max.y);  // the second row crosses the edge
    RenderList list;
    root->Collect(list);
    const RectItem* first = RectMarked(list, 0.1f);
    const RectItem* second = RectMarked(list, 0.2f);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(RectMarked(list, 0.3f), nullptr) << "a row wholly outside the window is not drawn";
    ExpectClip(list, first->clip, window);
    ExpectClip(list, second->clip, window);
    // The rect itself stays whole: the renderer cuts it.
    EXPECT_EQ(second->max.y, rows[1]->screenRect().max.y);
    ASSERT_EQ(list.texts.size(), 1u);
    ExpectClip(list, list.texts[0].clip, window);
    for (const float unclipped : {0.9f, 0.5f}) {
        const RectItem* r = RectMarked(list, unclipped);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->clip, -1) << unclipped;
    }
    // Rows that share a window share its entry.
    EXPECT_EQ(first->clip, second->clip);
    EXPECT_EQ(list.clips.size(), 1u);
}

TEST_F(UIClipList, APointerReachesAChildOnlyInsideTheListsWindow) {
    const UIRect second = rows[1]->screenRect();
    const float x = second.centre().x;
    struct Case {
        const char* what;
        Vector2 pixel;
        UIWidget* expected;
    };
    const Case cases[] = {
        {"second row, inside the window", {x, list->screenRect().max.y - 10.0f}, rows[1]},
        {"second row, below the window", {x, second.max.y - 10.0f}, below},
        {"third row, wholly below", {x, rows[2]->screenRect().centre().y}, below},
        {"first row", rows[0]->screenRect().centre(), rows[0]},
        {"beside the list", {100.0f, second.centre().y}, below},
    };
    for (const Case& c : cases) EXPECT_EQ(root->HitTest(c.pixel), c.expected) << c.what;
    Tap({x, second.max.y - 10.0f});
    EXPECT_EQ(rowClicks[1], 0);
    EXPECT_EQ(belowClicks, 1);
    Tap({x, list->screenRect().max.y - 10.0f});
    EXPECT_EQ(rowClicks[1], 1);
    EXPECT_EQ(belowClicks, 1);
}

TEST_F(UIClipList, ScrollingMovesWhatTheWindowShowsAndLetsClick) {
    list->SetScroll(list->MaxScroll());
    Frame();
    // Scrolled to the end: the third row is in, the first has left by the top.
    EXPECT_EQ(root->HitTest(rows[2]->screenRect().centre()), rows[2]);
    EXPECT_EQ(root->HitTest({rows[0]->screenRect().centre().x, rows[0]->screenRect().max.y - 4.0f}), below);
    RenderList drawn;
    root->Collect(drawn);
    EXPECT_EQ(RectMarked(drawn, 0.1f), nullptr);
    const RectItem* third = RectMarked(drawn, 0.3f);
    ASSERT_NE(third, nullptr);
    ExpectClip(drawn, third->clip, list->screenRect());
}

TEST_F(UIClip, AWindowInsideAWindowSeesOnlyWhatBothLetThrough) {
    // The outer list is 300x200; its cells are 400x150, so the inner list (its second cell) reaches past
    // the outer's right edge and crosses its lower edge.
    auto& outer = Add<UIScrollList>("Outer", nullptr, {0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 200.0f});
    outer.cellSize = Vector2(400.0f, 150.0f);
    Marked("Top", &outer.transform(), 0.1f);
    auto& inner = Add<UIScrollList>("Inner", &outer.transform(), {0, 0}, {0, 0}, {1, 1});
    inner.cellSize = Vector2(400.0f, 30.0f);
    UIButton& cell = Add<UIButton>("Cell", &inner.transform(), {0, 0}, {0, 0}, {1, 1});
    cell.color = Vector4(0.2f, 0.0f, 0.0f, 1.0f);
    UISprite& after = Marked("After", &outer.transform(), 0.3f);  // the outer's third cell, beyond it
    after.gameObject().SetActive(false);
    Marked("Later", nullptr, 0.4f);
    Frame();
    const UIRect o = outer.screenRect(), i = inner.screenRect();
    ASSERT_GT(i.max.x, o.max.x);
    ASSERT_GT(i.max.y, o.max.y);
    ASSERT_LT(i.min.y, o.max.y);
    const UIRect both{glm::max(o.min, i.min), glm::min(o.max, i.max)};
    RenderList list;
    root->Collect(list);
    ExpectClip(list, RectMarked(list, 0.1f)->clip, o);
    ExpectClip(list, RectMarked(list, 0.2f)->clip, both);
    EXPECT_EQ(RectMarked(list, 0.4f)->clip, -1);
    // The cell is cut on the right by the outer window, though the inner one goes on.
    const float y = cell.screenRect().centre().y;
    EXPECT_EQ(root->HitTest({o.max.x - 10.0f, y}), &cell);
    EXPECT_NE(root->HitTest({o.max.x + 10.0f, y}), &cell);
    EXPECT_TRUE(cell.screenRect().Contains({o.max.x + 10.0f, y}));
}

// Sprites of the game's sheet, set up as a template would.
class UIClipSprite : public UIClip {
  protected:
    UISprite& FromFields(const nlohmann::ordered_json& json) {
        UISprite& s = Add<UISprite>("Image", nullptr, {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 100.0f});
        s.LoadFields(SceneFields(json, "test"));
        return s;
    }
    RenderList Drawn() {
        Frame();
        RenderList list;
        root->Collect(list);
        return list;
    }
};

TEST_F(UIClipSprite, NamedSpritesDrawTexturedSlicedAndCroppedAsTheirTypeAndFillSay) {
    const SpriteSheet& sheet = SpriteSheet::Shared();
    ASSERT_TRUE(sheet.Get(sheet.Find("button")) && sheet.Get(sheet.Find("button"))->sliced());
    ASSERT_TRUE(sheet.Get(sheet.Find("circle")) && !sheet.Get(sheet.Find("circle"))->sliced());
    struct Case {
        const char* what;
        nlohmann::ordered_json fields;
        const char* sprite;
        bool sliced;
        float width;  // of the drawn rect, screen pixels (the sprite is 400 wide on screen)
        float uCrop;
    };
    using J = nlohmann::ordered_json;
    const Case cases[] = {
        {"bordered", J{{"sprite", "button"}}, "button", true, 400.0f, 1.0f},
        {"bordered, said sliced", J{{"sprite", "button"}, {"imageType", "Sliced"}}, "button", true, 400.0f,
         1.0f},
        {"bordered, drawn simple", J{{"sprite", "button"}, {"imageType", "Simple"}}, "button", false, 400.0f,
         1.0f},
        {"plain image", J{{"sprite", "circle"}}, "circle", false, 400.0f, 1.0f},
        {"plain image, said sliced", J{{"sprite", "circle"}, {"imageType", "Sliced"}}, "circle", false,
         400.0f, 1.0f},
        {"sliced bar a quarter full",
         J{{"sprite", "button"}, {"fillType", "Horizontal"}, {"fillAmount", 0.25}}, "button", true, 100.0f,
         1.0f},
        {"plain bar a quarter full",
         J{{"sprite", "circle"}, {"fillType", "Horizontal"}, {"fillAmount", 0.25}}, "circle", false, 100.0f,
         0.25f},
        {"simple bar a quarter full",
         J{{"sprite", "button"}, {"imageType", "Simple"}, {"fillType", "Horizontal"}, {"fillAmount", 0.25}},
         "button", false, 100.0f, 0.25f},
        {"bar over-full", J{{"sprite", "circle"}, {"fillType", "Horizontal"}, {"fillAmount", 3.0}}, "circle",
         false, 400.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        UISprite& s = FromFields(c.fields);
        const RenderList list = Drawn();
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        ASSERT_EQ(list.rects.size(), 1u);
        const RectItem& r = list.rects[0];
        EXPECT_EQ(r.sprite, sheet.Find(c.sprite));
        EXPECT_EQ(s.spriteIndex(), sheet.Find(c.sprite));
        EXPECT_EQ(r.sliced, c.sliced);
        EXPECT_FLOAT_EQ(r.max.x - r.min.x, c.width);
        EXPECT_FLOAT_EQ(r.min.x, s.screenRect().min.x);  // a bar fills from the left
        EXPECT_FLOAT_EQ(r.uCrop, c.uCrop);
        EXPECT_FALSE(r.ellipse);
        scene.Destroy(s.gameObject());
    }
}

TEST_F(UIClipSprite, CornersScaleWithTheWindowAndTheBorderScale) {
    // Texture pixels are drawn two to a reference pixel: at twice the reference size one screen pixel each.
    struct Case {
        float borderScale, widgetScale, expected;
    };
    for (const Case c :
         {Case{1.0f, 1.0f, 1.0f}, Case{1.5f, 1.0f, 1.5f}, Case{1.0f, 0.5f, 0.5f}, Case{2.0f, 0.5f, 1.0f}}) {
        UISprite& s = FromFields({{"sprite", "button"}, {"borderScale", c.borderScale}});
        s.scale = Vector2(c.widgetScale);
        const RenderList list = Drawn();
        ASSERT_EQ(list.rects.size(), 1u);
        EXPECT_FLOAT_EQ(list.rects[0].borderScale, c.expected) << c.borderScale << " x" << c.widgetScale;
        scene.Destroy(s.gameObject());
    }
}

TEST_F(UIClipSprite, AnUnknownNameLogsAndDrawsThePlainColour) {
    UISprite& known = FromFields({{"sprite", "circle"}});
    ASSERT_GE(known.spriteIndex(), 0);
    LogCapture log;
    ExpectLogError expect("no sprite named \"no_such_sprite\" on Image");
    known.SetSprite("no_such_sprite");
    EXPECT_EQ(known.spriteIndex(), -1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("no sprite named \"no_such_sprite\" on Image"));
    log.Clear();
    known.shape = UISprite::Shape::Ellipse;
    known.color = Vector4(0.2f, 0.4f, 0.6f, 1.0f);
    const RenderList list = Drawn();
    ASSERT_EQ(list.rects.size(), 1u);
    EXPECT_EQ(list.rects[0].sprite, -1);
    EXPECT_FALSE(list.rects[0].sliced);
    EXPECT_TRUE(list.rects[0].ellipse);  // a plain colour takes its shape again
    EXPECT_EQ(list.rects[0].color, Vector4(0.2f, 0.4f, 0.6f, 1.0f));
    // An empty name clears the image without a word.
    known.SetSprite("circle");
    known.SetSprite("");
    EXPECT_EQ(known.spriteIndex(), -1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The window in pixels: a rect cut to a clip leaves what lies outside it as it was.
class UIClipRendering : public ::testing::Test {
  protected:
    static constexpr int kWidth = 64, kHeight = 64;
    static void SetUpTestSuite() { gl_test::OffscreenGl::Open(kWidth, kHeight); }
    static void TearDownTestSuite() { gl_test::OffscreenGl::Close(); }
    void SetUp() override {
        if (!gl_test::OffscreenGl::available())
            GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine";
    }
    [[nodiscard]] bool White(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
        return pixels_[i] > 200 && pixels_[i + 1] > 200 && pixels_[i + 2] > 200;
    }

    std::vector<uint8_t> pixels_;
};

TEST_F(UIClipRendering, AClippedRectLeavesThePixelsOutsideItsWindowUntouched) {
    RenderList list;
    list.width = kWidth;
    list.height = kHeight;
    list.skyTop = list.skyHorizon = Vector3(0.0f);
    list.clips.push_back({{16.0f, 8.0f}, {40.0f, 24.0f}});
    RectItem clipped;
    clipped.min = Vector2(0.0f);
    clipped.max = Vector2(64.0f, 32.0f);
    clipped.clip = 0;
    clipped.order = 0;
    list.rects.push_back(clipped);
    RectItem whole;  // after the clipped one: the window must not carry over
    whole.min = Vector2(0.0f, 48.0f);
    whole.max = Vector2(64.0f, 56.0f);
    whole.order = 1;
    list.rects.push_back(whole);
    gl_test::OffscreenGl::platform().renderer().Render(list);
    int w = 0, h = 0;
    ASSERT_TRUE(gl_test::OffscreenGl::platform().renderer().ReadPixels(pixels_, w, h));
    ASSERT_EQ(w, kWidth);
    ASSERT_EQ(h, kHeight);
    int inside = 0, outside = 0, band = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const bool inWindow = x >= 16 && x < 40 && y >= 8 && y < 24;
            const bool inBand = y >= 48 && y < 56;
            if (inBand)
                band += White(x, y);
            else if (inWindow)
                inside += White(x, y);
            else
                outside += White(x, y);
        }
    EXPECT_EQ(inside, 24 * 16);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(band, 64 * 8);
}

}  // namespace

namespace {

// A template naming a sprite the sheet does not hold loads (logged with the file's place) and draws plain:
// the name is checked while the component is still being built, before it has its object.
TEST_F(UIClipSprite, ATemplateWithAnUnknownSpriteLoadsAndSaysWhere) {
    RegisterUIComponents();
    const nlohmann::ordered_json description = {
        {"name", "Badge"},
        {"components",
         {{{"type", "UISprite"}, {"sprite", "no_such_sprite"}, {"size", {40, 40}}},
          {{"type", "UIProgressBar"}, {"sprite", "no_such_bar"}}}}};
    LogCapture log;
    ExpectLogError sprite("no sprite named \"no_such_sprite\" on badge.json");
    ExpectLogError bar("no sprite named \"no_such_bar\" on badge.json");
    GameObject* badge = SceneLoader::Instantiate(scene, description, &root->transform(), "badge.json");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("no sprite named \"no_such_sprite\" on badge.json"));
    ASSERT_NE(badge->GetComponent<UISprite>(), nullptr);
    EXPECT_EQ(badge->GetComponent<UISprite>()->spriteIndex(), -1);
    const RenderList list = Drawn();
    EXPECT_FALSE(list.rects.empty());
}

}  // namespace

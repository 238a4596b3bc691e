/*
 * Draws small scenes in an offscreen window, reads the picture back and checks the colours at
 * chosen pixels. A window test takes the baseline from Scene(), adds shapes, rectangles, text or
 * particles to that list and passes it to Draw, which fills pixels_; At, Near and WhiteCount then
 * read that buffer, so they are meaningful only after a Draw. The window is opened once for the
 * suite, and without a context these tests are skipped. The text measuring and mesh tests use
 * neither window nor fixture, so they still run there.
 */
#include "platform/gl/gl_renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/gl/shape_mesh.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/sdl/sdl_platform.h"
#include "tests/platform/offscreen_gl.h"

namespace {

// Width and height differ, so swapped axes would fail the size checks in Draw.
constexpr int kWidth = 64, kHeight = 96;

// Plain ints rather than bytes, so that a failure message prints the channels as numbers and not
// as characters.
struct Rgb {
    int r, g, b;
};

// One offscreen window shared by the suite.
class GlRendererTest : public ::testing::Test {
  protected:
    // Runs before the first test's SetUp, which relies on the outcome being known through
    // available().
    static void SetUpTestSuite() { gl_test::OffscreenGl::Open(kWidth, kHeight); }
    static void TearDownTestSuite() { gl_test::OffscreenGl::Close(); }

    void SetUp() override {
        // A skip raised in SetUp keeps the test body from running, so the bodies can use the
        // platform without checking for it.
        if (!gl_test::OffscreenGl::available())
            GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine (SDL offscreen driver)";
    }

    // A camera at the origin looking along +z, the light travelling the same way, fog far away.
    static RenderList Scene() {
        RenderList list;
        list.width = kWidth;
        list.height = kHeight;
        // Left-handed, with depth from -1 to 1 as OpenGL clips it. The far plane at 100 lies
        // nearer than the fog start of 200, so fog stays out of a test that does not move it.
        list.projection =
            glm::perspectiveLH_NO(60.0f * Mathf::Deg2Rad, float(kWidth) / kHeight, 0.3f, 100.0f);
        list.lightDirection = Vector3(0.0f, 0.0f, 1.0f);
        // Light and ambient add up to 1, so a face square to the light shows its own colour at
        // full strength, while one turned away keeps only 0.2 of it, about 51 of 255.
        list.lightColor = Vector3(0.8f);
        list.ambientColor = Vector3(0.2f);
        list.skyTop = Vector3(0.1f, 0.1f, 0.4f);
        list.skyHorizon = Vector3(0.9f, 0.6f, 0.3f);
        list.fogColor = Vector3(0.0f, 1.0f, 0.0f);
        list.fogStart = 200.0f;
        list.fogEnd = 300.0f;
        return list;
    }
    static DrawItem Shape(MeshShape shape, Vector3 position, Vector3 size, Vector4 color) {
        DrawItem item;
        item.shape = shape;
        // The scale applies first, about the shape's own centre, then the move. Size is therefore
        // the full extent: size 2 at z = 5 reaches from z = 4 to z = 6.
        item.model = glm::scale(glm::translate(Matrix4(1.0f), position), size);
        item.color = color;
        return item;
    }

    // Returns void because gtest's ASSERT macros need that; a failed one leaves this function
    // only, not the test that called it.
    void Draw(const RenderList& list) {
        gl_test::OffscreenGl::platform().renderer().Render(list);
        int w = 0, h = 0;
        ASSERT_TRUE(gl_test::OffscreenGl::platform().renderer().ReadPixels(pixels_, w, h));
        ASSERT_EQ(w, kWidth);
        ASSERT_EQ(h, kHeight);
    }
    [[nodiscard]] Rgb At(int x, int y) const {
        // Four bytes per pixel, row 0 at the top. Pixel (32, 48) starts at (48 * 64 + 32) * 4 =
        // 12416. There is no range check, so x and y must lie inside the window.
        const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }
    [[nodiscard]] static bool Near(Rgb c, Vector3 expected, int tolerance) {
        // The expected colour runs from 0 to 1 and is cut down to a whole byte, so 0.1 becomes 25;
        // the tolerance is in byte steps and holds for each channel separately.
        return std::abs(c.r - int(expected.r * 255.0f)) <= tolerance &&
               std::abs(c.g - int(expected.g * 255.0f)) <= tolerance &&
               std::abs(c.b - int(expected.b * 255.0f)) <= tolerance;
    }
    // Pixels in the rectangle [x0, x1) x [y0, y1) brighter than 200 on every channel.
    [[nodiscard]] int WhiteCount(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Rgb c = At(x, y);
                // The baseline sky never counts as white: its brightest end is about (229, 153,
                // 76), which fails on green and blue.
                n += c.r > 200 && c.g > 200 && c.b > 200;
            }
        return n;
    }

    std::vector<uint8_t> pixels_;
};

TEST_F(GlRendererTest, OpeningSetsTheScreenToTheDrawableSize) {
    EXPECT_EQ(Screen::width(), kWidth);
    EXPECT_EQ(Screen::height(), kHeight);
}

TEST_F(GlRendererTest, SkyRunsFromTopColourAtTheTopRowToHorizonAtTheBottom) {
    const RenderList list = Scene();
    Draw(list);
    // Red changes by 204 steps over 96 rows, roughly 2 a row, so a tolerance of 6 allows for the
    // edge rows' centres lying just inside the gradient's ends.
    EXPECT_TRUE(Near(At(kWidth / 2, 0), list.skyTop, 6));
    EXPECT_TRUE(Near(At(kWidth / 2, kHeight - 1), list.skyHorizon, 6));
}

TEST_F(GlRendererTest, BoxFacingTheLightIsLitRedAndNotSeenFromInside) {
    RenderList list = Scene();
    list.items.push_back(Shape(MeshShape::Box, {0, 0, 5}, Vector3(2.0f), {1, 0, 0, 1}));
    Draw(list);
    const Rgb c = At(kWidth / 2, kHeight / 2);
    // Lit front face: ambient + full diffuse. Wrongly wound faces would show the unlit far wall instead.
    EXPECT_GT(c.r, 240);
    EXPECT_LT(c.g, 20);
    EXPECT_LT(c.b, 20);
}

TEST_F(GlRendererTest, EveryShapeFacingTheLightIsDrawnLit) {
    for (const MeshShape shape : {MeshShape::Box, MeshShape::Cylinder, MeshShape::Sphere, MeshShape::Wedge}) {
        RenderList list = Scene();
        // Seen from slightly above and lit from the camera, so that every shape shows a lit face.
        list.view = glm::lookAtLH(Vector3(0, 1.5f, 0), Vector3(0, 0, 5), Vector3(0, 1, 0));
        // The same direction as the camera looks, target minus eye. It is not of unit length.
        list.lightDirection = Vector3(0, -1.5f, 5);
        list.items.push_back(Shape(shape, {0, 0, 5}, Vector3(2.0f), {1, 0, 0, 1}));
        Draw(list);
        const Rgb c = At(kWidth / 2, kHeight / 2);
        EXPECT_GT(c.r, 150) << "shape " << int(shape);
        EXPECT_LT(c.g, 30) << "shape " << int(shape);
    }
}

TEST_F(GlRendererTest, UnlitShapeKeepsItsColourInTheDark) {
    RenderList list = Scene();
    // With both lights at zero a lit shape would come out black, so only the unlit flag can
    // account for the colour.
    list.lightColor = Vector3(0.0f);
    list.ambientColor = Vector3(0.0f);
    DrawItem item = Shape(MeshShape::Box, {0, 0, 5}, Vector3(2.0f), {0.2f, 0.4f, 0.8f, 1});
    item.unlit = true;
    list.items.push_back(item);
    Draw(list);
    EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2), Vector3(0.2f, 0.4f, 0.8f), 3));
}

// The expected fog share is (4 - start) / (end - start), held between 0 and 1. Fog from 0 to 8
// gives 0.5, so red and green mix evenly; from 1 to 2 the face is past the end and turns fully
// green; from 200 it stays red.
TEST_F(GlRendererTest, FogTurnsTheBoxTowardsFogColourWithDistance) {
    struct Case {
        float fogStart, fogEnd;
        Vector3 expected;
    };
    // The box's near face is 4 units away.
    for (const Case& c :
         {Case{200.0f, 300.0f, {1, 0, 0}}, Case{0.0f, 8.0f, {0.5f, 0.5f, 0}}, Case{1.0f, 2.0f, {0, 1, 0}}}) {
        RenderList list = Scene();
        list.fogStart = c.fogStart;
        list.fogEnd = c.fogEnd;
        list.items.push_back(Shape(MeshShape::Box, {0, 0, 5}, Vector3(2.0f), {1, 0, 0, 1}));
        Draw(list);
        EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2), c.expected, 8))
            << "fog " << c.fogStart << ".." << c.fogEnd << " got " << At(kWidth / 2, kHeight / 2).r << ","
            << At(kWidth / 2, kHeight / 2).g << "," << At(kWidth / 2, kHeight / 2).b;
    }
}

TEST_F(GlRendererTest, NearerShapeHidesFartherOneWhateverTheOrder) {
    RenderList list = Scene();
    // The nearer sphere comes first in the list, so painting in list order without a depth test
    // would leave the red box on top.
    list.items.push_back(Shape(MeshShape::Sphere, {0, 0, 4}, Vector3(2.0f), {0, 0, 1, 1}));
    list.items.push_back(Shape(MeshShape::Box, {0, 0, 10}, Vector3(6.0f), {1, 0, 0, 1}));
    Draw(list);
    const Rgb c = At(kWidth / 2, kHeight / 2);
    EXPECT_GT(c.b, 200);
    EXPECT_LT(c.r, 20);
}

TEST_F(GlRendererTest, SeeThroughShapeBlendsOverWhatIsBehind) {
    RenderList list = Scene();
    // The see-through box is listed before the opaque one behind it, yet must be blended after it,
    // or no red would show through. An even mix gives about 127 for each colour, well above the
    // limit of 90.
    list.items.push_back(Shape(MeshShape::Box, {0, 0, 3}, Vector3(1.0f), {0, 0, 1, 0.5f}));
    list.items.push_back(Shape(MeshShape::Box, {0, 0, 10}, Vector3(6.0f), {1, 0, 0, 1}));
    Draw(list);
    const Rgb c = At(kWidth / 2, kHeight / 2);
    EXPECT_GT(c.r, 90);
    EXPECT_GT(c.b, 90);
}

TEST_F(GlRendererTest, RectanglesAreInPixelsFromTheTopLeft) {
    RenderList list = Scene();
    list.rects.push_back({{0, 0}, {16, 8}, {1, 1, 1, 1}});
    Draw(list);
    // The count is exact: the rectangle's max edge is exclusive and its border pixels are fully
    // white. This area and the two below cover the whole window, so a stray white pixel anywhere
    // fails.
    EXPECT_EQ(WhiteCount(0, 0, 16, 8), 16 * 8);
    EXPECT_EQ(WhiteCount(0, 8, kWidth, kHeight), 0);
    EXPECT_EQ(WhiteCount(16, 0, kWidth, 8), 0);
}

TEST_F(GlRendererTest, RadialFillSweepsClockwiseFromTwelveOClock) {
    RenderList list = Scene();
    RectItem clock;
    clock.min = Vector2(8.0f, 24.0f);
    clock.max = Vector2(56.0f, 72.0f);
    clock.color = Vector4(1.0f);
    clock.ellipse = true;
    clock.fill = 0.25f;  // the top-right quarter
    list.rects.push_back(clock);
    Draw(list);
    // The centre is (32, 48), so this sample lies 8 right and 8 up. The next two mirror it into
    // the quarters that a counter-clockwise sweep or a larger fill would reach.
    EXPECT_TRUE(Near(At(40, 40), Vector3(1.0f), 2));   // upper right
    EXPECT_FALSE(Near(At(24, 40), Vector3(1.0f), 2));  // upper left
    EXPECT_FALSE(Near(At(40, 56), Vector3(1.0f), 2));  // lower right
    EXPECT_FALSE(Near(At(10, 26), Vector3(1.0f), 2));  // the rect's corner lies outside the ellipse
}

TEST_F(GlRendererTest, RectsAndTextsDrawInTheirOrder) {
    RenderList list = Scene();
    RectItem below, above;
    // Both cover the same area, so the pixel at its centre shows whichever was drawn last.
    below.min = above.min = Vector2(0.0f, 0.0f);
    below.max = above.max = Vector2(64.0f, 48.0f);
    below.color = Vector4(1.0f, 0.0f, 0.0f, 1.0f);
    above.color = Vector4(0.0f, 0.0f, 1.0f, 1.0f);
    below.order = 2;
    above.order = 3;
    list.rects.push_back(below);
    list.rects.push_back(above);
    Draw(list);
    EXPECT_TRUE(Near(At(32, 24), Vector3(0.0f, 0.0f, 1.0f), 2));
}

TEST_F(GlRendererTest, TextLandsWhereItsAlignmentAnchorsIt) {
    struct Case {
        TextAlign align;
        float anchorX;
    };
    for (const Case& c :
         {Case{TextAlign::Left, 4}, Case{TextAlign::Right, kWidth - 10}, Case{TextAlign::Center, 32}}) {
        RenderList list = Scene();
        list.AddText("HI", {c.anchorX, 10}, 20, {1, 1, 1, 1}, c.align);
        Draw(list);
        // Starts as an empty range, so right stays -1 when no column is lit and the check after
        // the loop catches it.
        int left = kWidth, right = -1;
        for (int x = 0; x < kWidth; ++x)
            if (WhiteCount(x, 0, x + 1, kHeight) > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        ASSERT_GE(right, 0) << "align " << int(c.align);
        EXPECT_GT(right - left, 8) << "align " << int(c.align);
        // The + 1 turns the last lit column into the text's right edge: columns 22 to 41 give a
        // centre of (22 + 41 + 1) / 2 = 32.
        const float anchored = c.align == TextAlign::Left    ? float(left)
                               : c.align == TextAlign::Right ? float(right + 1)
                                                             : (left + right + 1) * 0.5f;
        EXPECT_NEAR(anchored, c.anchorX, 2.5f) << "align " << int(c.align);
        EXPECT_EQ(WhiteCount(0, 0, kWidth, 10), 0) << "the text's top is its anchor's row";
        EXPECT_GT(WhiteCount(0, 10, kWidth, 16), 0) << "capitals reach up to the line's top";
    }
}

TEST_F(GlRendererTest, TextShadowIsADarkCopyBelowAndRight) {
    RenderList list = Scene();
    // Mid grey, about 127, lies between the white text and the dark shadow, so both stand out from
    // it.
    list.skyTop = list.skyHorizon = Vector3(0.5f);
    list.AddText("I", {10, 10}, 20, {1, 1, 1, 1});
    Draw(list);
    // The stem's first lit column and, two pixels further right past its end, the shadow.
    int stemRight = -1;
    // The loop does not stop at the first hit, so it ends with the last lit column of row 15, the
    // stem's right side.
    for (int x = 0; x < kWidth; ++x)
        if (WhiteCount(x, 15, x + 1, 16) == 1) stemRight = x;
    ASSERT_GE(stemRight, 0);
    const Rgb shadow = At(stemRight + 2, 17);
    EXPECT_LT(shadow.r, 100);
}

TEST_F(GlRendererTest, RenderKeepsItsBuffersOnceWarm) {
    RenderList list = Scene();
    for (int i = 0; i < 300; ++i)
        list.items.push_back(Shape(static_cast<MeshShape>(i % 5), {i % 7 - 3.0f, i % 5 - 2.0f, 5.0f + i % 11},
                                   Vector3(0.5f), {1, 1, 1, i % 3 ? 1.0f : 0.5f}));
    list.AddText("SCORE 123", {2, 2}, 24, {1, 1, 1, 1});
    Draw(list);
    Draw(list);
    // A copy, since the next Draw overwrites pixels_. The second and third frames must match byte
    // for byte.
    const std::vector<uint8_t> first = pixels_;
    Draw(list);
    EXPECT_EQ(first, pixels_);
}

TEST(GlMeasureText, GrowsWithTextScalesWithHeightAndKerns) {
    const float one = GlRenderer::MeasureText("H", 20);
    EXPECT_GT(one, 5.0f);
    // Holds only if repeated capitals get no kerning or extra spacing between them.
    EXPECT_NEAR(GlRenderer::MeasureText("HHH", 20), 3 * one, 0.01f);
    EXPECT_NEAR(GlRenderer::MeasureText("Hello", 40), 2 * GlRenderer::MeasureText("Hello", 20), 0.01f);
    EXPECT_LT(GlRenderer::MeasureText("AV", 30),
              GlRenderer::MeasureText("A", 30) + GlRenderer::MeasureText("V", 30));
    EXPECT_FLOAT_EQ(GlRenderer::MeasureText("", 30), 0.0f);
    // Text of several lines measures as wide as its widest line.
    EXPECT_FLOAT_EQ(GlRenderer::MeasureText("ab\nabcd", 30), GlRenderer::MeasureText("abcd", 30));
    EXPECT_GT(GlRenderer::MeasureText("\xE2\x82\xAC", 30), 0.0f)
        << "characters outside the atlas take a box's room";
}

TEST(ShapeMesh, TrianglesFaceOutwardForALeftHandedView) {
    // Running up to Count brings in a shape added before it without a change here.
    for (int s = 0; s < static_cast<int>(MeshShape::Count); ++s) {
        const auto shape = static_cast<MeshShape>(s);
        const ShapeMesh mesh = ShapeMesh::Build(shape);
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            const ShapeVertex& a = mesh.vertices[mesh.indices[i]];
            const ShapeVertex& b = mesh.vertices[mesh.indices[i + 1]];
            const ShapeVertex& c = mesh.vertices[mesh.indices[i + 2]];
            const Vector3 normal = a.normal + b.normal + c.normal;
            const Vector3 cross = glm::cross(b.position - a.position, c.position - a.position);
            // A negative product means counter-clockwise as seen from outside in a left-handed
            // view, OpenGL's default front face. Facing the viewer with normal (0, 0, -1), the
            // corners (0,0), (1,0), (0,1) give the cross product (0, 0, 1) and so -1.
            EXPECT_LT(glm::dot(cross, normal), 0.0f) << "shape " << s << " triangle " << i / 3;
            if (shape != MeshShape::Plane) {
                // Convex shapes: the normal points away from the centre.
                const Vector3 centroid = (a.position + b.position + c.position) / 3.0f;
                // The wedge's centroid, as its slope passes through the origin: measured from
                // there, the slope's triangles would give 0 and fail the strict check.
                const Vector3 centre =
                    shape == MeshShape::Wedge ? Vector3(0, -1.0f / 6, 1.0f / 6) : Vector3(0.0f);
                EXPECT_GT(glm::dot(centroid - centre, normal), 0.0f)
                    << "shape " << s << " triangle " << i / 3;
            }
            // Staying inside a unit cube is what makes a model's scale equal to the shape's full
            // size.
            for (const ShapeVertex* v : {&a, &b, &c})
                for (int axis = 0; axis < 3; ++axis) EXPECT_LE(std::abs(v->position[axis]), 0.5f + 1e-5f);
        }
    }
}

}  // namespace

TEST_F(GlRendererTest, ParticlesShowInFrontAndHideBehindWhatIsNearer) {
    RenderList list = Scene();
    ParticleItem spark;
    spark.position = Vector3(0.0f, 0.0f, 5.0f);
    spark.size = 2.0f;
    spark.color = Vector4(1.0f);
    list.particles.push_back(spark);
    Draw(list);
    EXPECT_GT(WhiteCount(kWidth / 2 - 4, kHeight / 2 - 4, kWidth / 2 + 4, kHeight / 2 + 4), 50) << "no spark";
    // A streak along the view is drawn long on screen: from its near end to its far one.
    list.particles[0].stretch = Vector3(0.0f, 3.0f, 0.0f);
    // At distance 5 this is about 5 pixels across, so an unstretched spark could fill only about
    // 20 pixels of the 4-wide strip; the 3 units of upward stretch must supply the rest.
    list.particles[0].size = 0.3f;
    Draw(list);
    EXPECT_GT(WhiteCount(kWidth / 2 - 2, 0, kWidth / 2 + 2, kHeight), 20);
    // A box in front hides it.
    list.particles[0].stretch = Vector3(0.0f);
    list.particles[0].size = 2.0f;
    // The box's near face at z = 2 spans about 83 pixels, more than the window's width, so it
    // covers the whole sampled square.
    list.items.push_back(Shape(MeshShape::Box, {0, 0, 3}, Vector3(2.0f), {1, 0, 0, 1}));
    Draw(list);
    EXPECT_EQ(WhiteCount(kWidth / 2 - 4, kHeight / 2 - 4, kWidth / 2 + 4, kHeight / 2 + 4), 0);
}

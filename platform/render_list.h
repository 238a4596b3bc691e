#pragma once
// What one rendered frame contains, handed from the scene to a renderer backend. The headless backend
// never builds one. Vectors keep their capacity between frames, so steady frames allocate nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

enum class MeshShape : uint8_t { Box, Cylinder, Sphere, Wedge, Plane, Count };

// World space: x right, y up, z forward (left-handed). A unit shape spans -0.5..0.5 on each axis
// (Cylinder: axis along y; Wedge: a ramp rising from height -0.5 at z -0.5 to +0.5 at z +0.5; Plane: the
// y = 0 square); the model matrix places and sizes it.
struct DrawItem {
    Matrix4 model{1.0f};
    Vector4 color{1.0f};
    MeshShape shape = MeshShape::Box;
    bool unlit = false;
    bool operator==(const DrawItem&) const = default;
};

// A camera-facing quad of the scene pass (a spark, a puff, a speed streak), drawn after the see-through
// shapes, blended, tested against the depth of what is drawn and fogged like it. The layout is the
// renderer's instance layout: twelve floats.
struct ParticleItem {
    Vector3 position{0.0f};
    float size = 1.0f;  // world units across
    Vector4 color{1.0f};
    Vector3 stretch{0.0f};  // world-space length and direction of a streak (zero: a round spark)
    float padding = 0.0f;
    bool operator==(const ParticleItem&) const = default;
};

enum class TextAlign : uint8_t { Left, Center, Right };

// Screen-space items in pixels, origin at the top left, y down. Rects and texts are drawn in the order of
// their `order` (a rect before a text of the same order), so UI panels can layer text between quads.
struct RectItem {
    Vector2 min{0.0f}, max{0.0f};
    Vector4 color{1.0f};
    // Part of the shape drawn, swept clockwise from twelve o'clock (1 = whole; a clock face counts down).
    float fill = 1.0f;
    bool ellipse = false;       // the ellipse inscribed in the rect instead of the rect
    float rotationRadians = 0;  // about the rect's centre, clockwise on screen
    // A sprite of the SpriteSheet drawn tinted by color (-1: a plain colour). A sliced sprite keeps its
    // corners at borderScale screen pixels per texture pixel; uCrop is the part of its width shown.
    int16_t sprite = -1;
    bool sliced = false;
    float borderScale = 1.0f;
    float uCrop = 1.0f;
    int16_t clip = -1;  // index into RenderList::clips; -1 draws unclipped
    uint32_t order = 0;
    bool operator==(const RectItem&) const = default;
};

struct TextItem {
    Vector2 position{0.0f};  // anchor point: left/centre/right of the text's baseline row top
    float pixelHeight = 32.0f;
    Vector4 color{1.0f};
    TextAlign align = TextAlign::Left;
    uint32_t offset = 0, length = 0;  // into RenderList::textArena
    bool shadow = true;
    int16_t clip = -1;
    uint32_t order = 0;
    bool operator==(const TextItem&) const = default;
};

// A screen rectangle outside of which an item is not drawn (a scroll list's window).
struct ClipRect {
    Vector2 min{0.0f}, max{0.0f};
    bool operator==(const ClipRect&) const = default;
};

struct RenderList {
    int width = 540, height = 960;
    Matrix4 view{1.0f}, projection{1.0f};
    Vector3 cameraPosition{0.0f};
    Vector3 lightDirection{-0.3f, -1.0f, 0.4f};  // direction the light travels
    Vector3 lightColor{1.0f}, ambientColor{0.35f};
    Vector3 fogColor{0.7f, 0.8f, 0.9f};
    float fogStart = 200.0f, fogEnd = 700.0f;
    Vector3 skyTop{0.3f, 0.5f, 0.9f}, skyHorizon{0.8f, 0.9f, 1.0f};
    std::vector<DrawItem> items;
    std::vector<ParticleItem> particles;
    std::vector<RectItem> rects;
    std::vector<TextItem> texts;
    std::vector<ClipRect> clips;
    std::string textArena;

    // Two lists are equal when they draw the same picture at the same size: a loop can skip redrawing it.
    bool operator==(const RenderList&) const = default;
    void Clear() {
        items.clear();
        particles.clear();
        rects.clear();
        texts.clear();
        clips.clear();
        textArena.clear();
    }
    TextItem& AddText(std::string_view text, Vector2 position, float pixelHeight, Vector4 color,
                      TextAlign align = TextAlign::Left) {
        TextItem t;
        t.position = position;
        t.pixelHeight = pixelHeight;
        t.color = color;
        t.align = align;
        t.offset = static_cast<uint32_t>(textArena.size());
        t.length = static_cast<uint32_t>(text.size());
        textArena.append(text);
        texts.push_back(t);
        return texts.back();
    }
    [[nodiscard]] std::string_view Text(const TextItem& t) const {
        return std::string_view(textArena).substr(t.offset, t.length);
    }
};

// A renderer backend draws a RenderList into the current window or offscreen surface.
class IRenderer {
  public:
    virtual ~IRenderer() = default;
    virtual void Render(const RenderList& list) = 0;
    // The last rendered frame as tightly packed RGBA rows, top row first.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
};

#pragma once
// platform/gl/ with platform/sdl/ is the backend: the only code that includes SDL, OpenGL and stb. It
// may include the engine layer (platform/) and nothing of the game.
//
// Draws a RenderList with OpenGL 3.3 core or OpenGL ES 3.0 (calls and shaders of their common subset, kept
// so by tools/checks/gles_subset): the unit shapes instanced one draw call per shape (opaque ones front to
// back, the sky gradient behind them, then see-through ones back to front), the particles in one instanced
// draw, and the screen-space rectangles and text in one batch. Needs the context it was made in to be
// current.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/gl/gl_object.h"
#include "platform/gl/gl_program.h"
#include "platform/render_list.h"

class GlRenderer : public IRenderer {
  public:
    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // False when a shader failed to build (already logged); Render then draws nothing.
    [[nodiscard]] bool valid() const { return valid_; }

    void Render(const RenderList& list) override;
    // The size in pixels of the framebuffer drawn into, as the window really has it. A list laid out for
    // another size is stretched to it rather than cropped. 0 (the default) takes each list's own size.
    void SetFramebufferSize(int width, int height);
    // Reads the framebuffer Render drew into; call it before the buffers are swapped.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;

    // Width in pixels of the widest line of text drawn at pixelHeight, as Render lays it out.
    [[nodiscard]] static float MeasureText(std::string_view text, float pixelHeight);

  private:
    // The per-instance attributes of a shape: column-major model matrix, colour, unlit flag.
    struct Instance {
        float model[16];
        float color[4];
        float unlit;
        float padding[3];
    };
    struct UiVertex {
        float x, y, u, v;
        uint8_t color[4];
        float page;  // 0: uv is in the font's rows of the atlas, 1: in the sprite sheet's
    };
    struct UiRun {
        size_t first;  // in uiVertices_
        int16_t clip;
    };

    struct ShapeBuffers {
        GlVertexArray vertexArray;
        GlBuffer vertices, indices;
        GLsizei indexCount = 0;
    };
    struct DrawRun {
        MeshShape shape;
        uint32_t first, count;  // in instances_
    };

    bool BuildPrograms();
    void BuildShapes();
    // The font and the sprite sheet in one texture, the font's rows first.
    void UploadAtlas();
    void DrawSky(const RenderList& list);
    void DrawItems(const RenderList& list);
    void BuildParticles();
    // The list's particles in one instanced draw, straight from the list.
    void DrawParticles(const RenderList& list);
    void DrawScreenItems(const RenderList& list);
    void AppendQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Vector4 color, float page);
    // A rect that is rotated, elliptic or partly filled, as a fan of triangles textured over the rect.
    void AppendShape(const RectItem& rect, Vector2 uvMin, Vector2 uvMax, float page);
    // A nine-slice sprite: corners at their size, edges and middle stretched.
    void AppendSliced(const RectItem& rect, const struct Sprite& sprite);
    void AppendText(const RenderList& list, const TextItem& text, Vector2 offset, Vector4 color);
    // Uploads bytes into buffer, growing its storage only beyond the largest size seen so far.
    static void Stream(GLenum target, GlBuffer& buffer, size_t& capacity, const void* data, size_t bytes);

    bool valid_ = false;
    GlProgram shapeProgram_, skyProgram_, uiProgram_, particleProgram_;
    struct {
        GLint viewProjection, toLight, lightColor, ambientColor, cameraPosition, fogColor, fog;
    } shapeUniforms_{};
    struct {
        GLint top, horizon;
    } skyUniforms_{};
    struct {
        GLint view, projection, fogColor, fog;
    } particleUniforms_{};
    GlVertexArray particleVertexArray_;
    GlBuffer particleBuffer_;
    size_t particleCapacity_ = 0;
    struct {
        GLint screen, atlas, fontUv, spriteUv;
    } uiUniforms_{};

    std::array<ShapeBuffers, static_cast<size_t>(MeshShape::Count)> shapes_;
    GlBuffer instanceBuffer_;
    size_t instanceCapacity_ = 0;
    GlVertexArray skyVertexArray_;
    GlVertexArray uiVertexArray_;
    GlBuffer uiBuffer_;
    size_t uiCapacity_ = 0;
    GlTexture atlas_;
    Vector4 fontUv_{1.0f, 1.0f, 0.0f, 0.0f}, spriteUv_{1.0f, 1.0f, 0.0f, 0.0f};  // scale xy, offset zw
    std::vector<uint8_t> pixels_;  // the atlas while it is built

    // Frame scratch, kept for its capacity.
    std::vector<Instance> instances_;
    std::vector<DrawRun> runs_;
    std::vector<std::pair<float, uint32_t>> opaque_;      // (squared distance from the eye, item index)
    std::vector<std::pair<float, uint32_t>> seeThrough_;  // the same, for the see-through ones
    std::vector<UiVertex> uiVertices_;
    std::vector<UiRun> uiRuns_;

    int framebufferWidth_ = 0, framebufferHeight_ = 0;  // as the window has it; 0 = the list's size
    int frameWidth_ = 0, frameHeight_ = 0;              // the last frame drawn, in pixels
    float listWidth_ = 1.0f, listHeight_ = 1.0f;        // the size its screen items were laid out for
};

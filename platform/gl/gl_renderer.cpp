/*
 * Draws one RenderList a frame through OpenGL or GLES: lit instanced shapes and the sky, then
 * particles, then the flat screen items over both. Construction compiles the programs, records
 * vertex layouts and packs the font and the sprites into one texture, and Render needs all of that
 * to have succeeded before it draws more than a clear. Each pass turns its part of the list into
 * an array, uploads it through Stream into a buffer reused from frame to frame, and sets the GL
 * state it needs, because the passes leave different depth, culling and blending states behind.
 * The world passes share the depth buffer, so their order matters: opaque shapes, sky, see-through
 * shapes, particles. Screen items ignore depth and rely on the list's own order.
 */
#include "platform/gl/gl_renderer.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "platform/gl/font_atlas.h"
#include "platform/gl/shape_mesh.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/sprite_sheet.h"
#include "platform/ui/ui_text.h"

namespace {

// Attribute locations shared by the shape shaders and the vertex arrays.
constexpr GLuint kPosition = 0, kNormal = 1, kModel = 2, kColor = 6, kUnlit = 7;
// DrawItems takes an item at or above this alpha as opaque and draws it with depth writes and no
// blending. The threshold sits close to 1, so an alpha of 254/255 (0.996) is still blended.
constexpr float kOpaqueAlpha = 0.999f;
// In the list's units, not the framebuffer's: the offset is added to the text position before
// scaling. A list 1280 wide shown in a 2560-wide frame moves the shadow 4 real pixels.
constexpr float kShadowOffsetPixels = 2.0f;
constexpr float kShadowOpacity = 0.6f;

// Lights each vertex, not each pixel. The cofactor columns do the work of an inverse transpose: a
// scale of (2, 1, 1) turns the normal (1, 1, 0) into (1, 2, 0), which still stands at right angles
// to the stretched surface. A scale that flattens the normal to zero length falls back to straight
// up instead of dividing by zero. iUnlit at 1 replaces the light with white, so the item's colour
// passes through, though fog still applies.
constexpr std::string_view kShapeVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in float iUnlit;
uniform mat4 uViewProjection;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbientColor;
out vec4 vColor;
out vec3 vWorld;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // The cofactor matrix carries normals through non-uniform scales without an inverse; the determinant's
    // sign keeps them outward under a mirroring scale.
    vec3 c0 = iModel0.xyz, c1 = iModel1.xyz, c2 = iModel2.xyz;
    vec3 n = cross(c1, c2) * aNormal.x + cross(c2, c0) * aNormal.y + cross(c0, c1) * aNormal.z;
    n *= dot(c0, cross(c1, c2)) < 0.0 ? -1.0 : 1.0;
    float len = length(n);
    n = len > 0.0 ? n / len : vec3(0.0, 1.0, 0.0);
    vec3 light = uAmbientColor + uLightColor * max(dot(n, uToLight), 0.0);
    vColor = vec4(iColor.rgb * mix(light, vec3(1.0), iUnlit), iColor.a);
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

// Fog is worked out for each pixel from the world distance to the camera: with a start of 50 and
// an end of 150, uFog is (50, 0.01) and a point 100 away is half fog. Alpha is left alone and the
// colour is not premultiplied, so see-through shapes need the GL_SRC_ALPHA blend that DrawItems
// sets.
constexpr std::string_view kShapeFragment = R"(
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFog;  // start distance, 1 / (end - start)
layout(location = 0) out vec4 fragColor;
void main() {
    float fog = clamp((distance(vWorld, uCameraPosition) - uFog.x) * uFog.y, 0.0, 1.0);
    fragColor = vec4(mix(vColor.rgb, uFogColor, fog), vColor.a);
}
)";

// One triangle covering the screen, from the vertex index alone, on the far plane (depth 1, which the
// cleared depth buffer still lets through where nothing was drawn).
constexpr std::string_view kSkyVertex = R"(
out float vHeight;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vHeight = p.y * 0.5 + 0.5;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The gradient belongs to the screen, not the world: height 0 is the bottom edge and 1 the top,
// whichever way the camera looks. The covering triangle reaches height 2 above the screen, but the
// visible part stays within 0 to 1.
constexpr std::string_view kSkyFragment = R"(
in float vHeight;
uniform vec3 uTop;
uniform vec3 uHorizon;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vec4(mix(uHorizon, uTop, clamp(vHeight, 0.0, 1.0)), 1.0);
}
)";

// Positions come in list units with y growing downwards: on an 800 by 600 list, (400, 150) lands
// at (0, 0.5) in clip space. aPage picks whose rows the coordinates refer to, 0 for the font and 1
// for the sprites, so both kinds of quad can share one draw call.
constexpr std::string_view kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aPage;
uniform vec2 uScreen;
uniform vec4 uFontUv;    // scale and offset of the font's rows in the shared texture
uniform vec4 uSpriteUv;  // the same for the sprites'
out vec2 vUv;
out vec4 vColor;
out float vBias;
void main() {
    vec4 page = aPage < 0.5 ? uFontUv : uSpriteUv;
    vUv = aUv * page.xy + page.zw;
    vColor = aColor;
    // Text is baked at the sizes it is drawn: its full-size level, filtered linearly, whatever the scale.
    vBias = aPage < 0.5 ? -16.0 : 0.0;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// The tint is premultiplied before it meets the premultiplied texel, so the product suits the
// GL_ONE blend used by DrawScreenItems. Red at alpha 0.5 over a glyph texel of coverage 0.5 gives
// (0.25, 0, 0, 0.25).
constexpr std::string_view kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vBias;
uniform sampler2D uAtlas;
layout(location = 0) out vec4 fragColor;
void main() {
    // One texture for the font and the sprites, premultiplied: the font's coverage as white, the sprites
    // as stored; one sample a pixel.
    fragColor = vec4(vColor.rgb * vColor.a, vColor.a) * texture(uAtlas, vUv, vBias);
}
)";

// Camera-facing quads, six vertices from the vertex index and one instance a particle. A streak spans
// its two ends in view space (so that perspective draws it long near the eye and short far away) and is
// as wide as the particle's size across the line they make on screen; a spark is a round quad.
constexpr std::string_view kParticleVertex = R"(
layout(location = 0) in vec4 iCentre;  // xyz, size
layout(location = 1) in vec4 iColor;
layout(location = 2) in vec3 iStretch;
uniform mat4 uView;
uniform mat4 uProjection;
out vec4 vColor;
out vec2 vCorner;
out float vDistance;
void main() {
    int k = gl_VertexID;
    int c = k == 0 ? 0 : k == 1 ? 1 : k == 2 ? 2 : k == 3 ? 0 : k == 4 ? 2 : 3;
    vec2 corner = vec2(c == 1 || c == 2 ? 1.0 : -1.0, c >= 2 ? 1.0 : -1.0);
    vec3 centre = (uView * vec4(iCentre.xyz, 1.0)).xyz;
    vec3 axis = mat3(uView) * iStretch;
    vec3 e0 = centre - axis * 0.5;
    vec3 e1 = centre + axis * 0.5;
    // A streak reaching behind the eye is cut where it passes the near range: drawn whole, its far end
    // would smear a band from the horizon to the screen's edge.
    const float kNear = 0.5;
    if (e0.z < kNear && e1.z < kNear) {
        vColor = vec4(0.0);
        vCorner = vec2(0.0);
        vDistance = 0.0;
        gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
        return;
    }
    if (e0.z < kNear) e0 = mix(e0, e1, (kNear - e0.z) / (e1.z - e0.z));
    if (e1.z < kNear) e1 = mix(e1, e0, (kNear - e1.z) / (e0.z - e1.z));
    vec2 s0 = e0.xy / max(e0.z, 0.05);
    vec2 s1 = e1.xy / max(e1.z, 0.05);
    vec2 d = s1 - s0;
    float len = length(d);
    vec2 along = len > 1e-5 ? d / len : vec2(0.0, 1.0);
    vec2 across = vec2(-along.y, along.x);
    float halfSize = iCentre.w * 0.5;
    vec3 p = (corner.y < 0.0 ? e0 : e1) + vec3(across * corner.x * halfSize + along * corner.y * halfSize, 0.0);
    vColor = iColor;
    vCorner = corner;
    vDistance = length(p);
    gl_Position = uProjection * vec4(p, 1.0);
}
)";

// The quad's corners lie at radius 1.41 and are discarded; alpha is full out to radius 0.6 and
// falls to nothing at 1. The colour leaves multiplied by alpha, which the GL_ONE blend in
// DrawParticles expects.
constexpr std::string_view kParticleFragment = R"(
in vec4 vColor;
in vec2 vCorner;
in float vDistance;
uniform vec3 uFogColor;
uniform vec2 uFog;  // start distance, 1 / (end - start)
layout(location = 0) out vec4 fragColor;
void main() {
    // A soft round edge: full in the middle, nothing at the rim.
    float r = length(vCorner);
    float a = vColor.a * clamp((1.0 - r) * 2.5, 0.0, 1.0);
    if (a <= 0.004) discard;
    float fog = clamp((vDistance - uFog.x) * uFog.y, 0.0, 1.0);
    fragColor = vec4(mix(vColor.rgb, uFogColor, fog) * a, a);
}
)";

// Maps 0..1 to 0..255, rounding to the nearest step: 0.5 becomes 128. The clamp comes first
// because converting a float outside the byte's range is undefined.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

// Needs a current GL context, since it creates GL objects from the first step on. A program that
// fails to build ends the setup early with valid_ false, and Render then only clears the frame.
GlRenderer::GlRenderer() {
    valid_ = BuildPrograms();
    if (!valid_) return;
    // The UI lays text out with the font it is drawn with.
    UIText::SetMeasure(&GlRenderer::MeasureText, [](float h) { return FontAtlas::Shared().LineHeight(h); });
    BuildShapes();
    UploadAtlas();
    // Left without attributes: the sky's vertices come from gl_VertexID, but a desktop core
    // context still refuses to draw with no vertex array bound.
    skyVertexArray_.Create();
    BuildParticles();
    // The layout is recorded here once. It stays right while the vertices change, because Stream
    // gives the same buffer new storage instead of making a new buffer.
    uiVertexArray_.Create();
    uiBuffer_.Create();
    glBindVertexArray(uiVertexArray_.name());
    // Must come before the pointer calls below: each of them records whichever buffer is bound to
    // GL_ARRAY_BUFFER at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_.name());
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, page)));
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, u)));
    // Four bytes read as normalized values, so 255 arrives in the shader as 1.0; AppendQuad and
    // AppendShape pack colours this way through ToByte.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
    // GL keeps an error flag until it is asked for, so one query here covers the buffer, texture
    // and vertex array calls made above.
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        Log::Error("GL: setting up the renderer failed with error " + std::to_string(error));
        valid_ = false;
    }
}

// The measure goes with the font it measures: text laid out later (a headless session in the same process)
// uses the approximation again.
GlRenderer::~GlRenderer() {
    UIText::SetMeasure(nullptr, nullptr);
}

// Builds stop at the first program that fails, and uniforms are looked up only once all four have
// linked, as locations exist only in a linked program. Looking them up here saves a query by name
// every frame.
bool GlRenderer::BuildPrograms() {
    if (!shapeProgram_.Build("shapes", kShapeVertex, kShapeFragment) ||
        !skyProgram_.Build("sky", kSkyVertex, kSkyFragment) ||
        !uiProgram_.Build("ui", kUiVertex, kUiFragment) ||
        !particleProgram_.Build("particles", kParticleVertex, kParticleFragment))
        return false;
    // These lists fill the structs by position, so the order of the names has to match the order
    // of the struct's fields; a swap would still compile and send values to the wrong uniform.
    particleUniforms_ = {particleProgram_.Uniform("uView"), particleProgram_.Uniform("uProjection"),
                         particleProgram_.Uniform("uFogColor"), particleProgram_.Uniform("uFog")};
    shapeUniforms_ = {shapeProgram_.Uniform("uViewProjection"),
                      shapeProgram_.Uniform("uToLight"),
                      shapeProgram_.Uniform("uLightColor"),
                      shapeProgram_.Uniform("uAmbientColor"),
                      shapeProgram_.Uniform("uCameraPosition"),
                      shapeProgram_.Uniform("uFogColor"),
                      shapeProgram_.Uniform("uFog")};
    skyUniforms_ = {skyProgram_.Uniform("uTop"), skyProgram_.Uniform("uHorizon")};
    uiUniforms_ = {uiProgram_.Uniform("uScreen"), uiProgram_.Uniform("uAtlas"), uiProgram_.Uniform("uFontUv"),
                   uiProgram_.Uniform("uSpriteUv")};
    return true;
}

// Gives each shape a vertex array with its own vertices and indices. The instance data of all
// shapes lives in one shared buffer, which DrawItems fills every frame.
void GlRenderer::BuildShapes() {
    instanceBuffer_.Create();
    // The position in shapes_ is the numeric value of the MeshShape, and DrawItems indexes by that
    // same value.
    for (size_t s = 0; s < shapes_.size(); ++s) {
        const ShapeMesh mesh = ShapeMesh::Build(static_cast<MeshShape>(s));
        ShapeBuffers& b = shapes_[s];
        b.indexCount = static_cast<GLsizei>(mesh.indices.size());
        // Bound before anything else of this shape, because the attribute setup and the index
        // buffer binding below are both stored in the bound vertex array.
        glBindVertexArray(b.vertexArray.Create());
        glBindBuffer(GL_ARRAY_BUFFER, b.vertices.Create());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(ShapeVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(kPosition);
        glEnableVertexAttribArray(kNormal);
        glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex),
                              reinterpret_cast<void*>(offsetof(ShapeVertex, position)));
        glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex),
                              reinterpret_cast<void*>(offsetof(ShapeVertex, normal)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices.Create());
        // Indices are 16-bit, matching GL_UNSIGNED_SHORT in DrawItems' draw call; changing one
        // side requires changing the other. A mesh can therefore address at most 65536 vertices.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint16_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        // Locations 2 to 7: four matrix columns, the colour and the unlit flag. The divisor of 1
        // advances them once an instance instead of once a vertex. Their pointers are not set
        // here, since they depend on where a run starts and DrawItems sets them before each draw.
        for (GLuint a = kModel; a <= kUnlit; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
    }
    // Unbinding keeps a later index buffer binding from replacing the one stored for the last
    // shape.
    glBindVertexArray(0);
}

// Stacks the font's rows above the sprites' rows in one texture, with a gap between them, so that
// the UI can be drawn without switching textures. The pixels are put together in memory, uploaded
// once and then released. The two scale and offset vectors computed at the end let everything else
// go on using coordinates relative to its own page.
void GlRenderer::UploadAtlas() {
    static_assert(FontAtlas::kAtlasWidth == SpriteSheet::kAtlasWidth,
                  "the font and the sprites share one texture");
    constexpr int kWidth = FontAtlas::kAtlasWidth;
    // Rows in blocks of the smallest mip level's texel, so that no mip level mixes the font with the sprites.
    constexpr int kBlock = 4;
    const FontAtlas& font = FontAtlas::Shared();
    const SpriteSheet& sheet = SpriteSheet::Shared();
    // At least one row even for an empty atlas, so that the texture has a size and the row copied
    // into the gap below exists.
    const int fontRows = std::max(1, font.height());
    // Rounds up to a multiple of 4, the number of rows one texel covers at mip level 2. With 510
    // font rows this gives (510 + 3) / 4 * 4 = 512, and the sprites then start at 516. The extra
    // block in between keeps linear filtering at the smallest level, which reaches half a texel
    // past an edge, inside repeated rows.
    const int fontEnd = (fontRows + kBlock - 1) / kBlock * kBlock;
    const int spriteTop = fontEnd + kBlock;
    const int spriteRows = std::max(1, sheet.atlasHeight());
    const int height = spriteTop + spriteRows;
    // Looks up pixels_ at each call, not when it is defined, so it may be written before the
    // assign below but must not be called before it.
    const auto row = [&](int y) { return pixels_.data() + static_cast<size_t>(y) * kWidth * 4; };
    // Starts out fully transparent; a sprite that fails to load simply leaves its place like this.
    pixels_.assign(static_cast<size_t>(kWidth) * static_cast<size_t>(height) * 4, 0);

    // The font's coverage as premultiplied white.
    const std::vector<uint8_t>& coverage = font.pixels();
    for (int y = 0; y < font.height(); ++y)
        for (int x = 0; x < kWidth; ++x) {
            const size_t i = static_cast<size_t>(y) * kWidth + static_cast<size_t>(x);
            // Coverage shorter than the atlas's stated size reads as transparent instead of
            // running past the end.
            const uint8_t c = i < coverage.size() ? coverage[i] : 0;
            // The same byte in all four channels is white premultiplied by its coverage: 128
            // becomes (128, 128, 128, 128).
            std::memset(row(y) + static_cast<size_t>(x) * 4, c, 4);
        }
    for (const Sprite& sprite : sheet.sprites()) {
        // A file that cannot be read gives no bytes, which leaves the image null and joins the
        // decode failure below.
        const auto bytes = Resources::ReadBytes(sprite.file);
        int w = 0, h = 0, channels = 0;
        stbi_uc* image = bytes ? stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()),
                                                       static_cast<int>(bytes->size()), &w, &h, &channels, 4)
                               : nullptr;
        // The size must match exactly, because the sheet has already set aside a place of that
        // size; a larger image would spill over its neighbours or past the end of the buffer. One
        // bad sprite is logged and skipped, and the rest still load.
        if (!image || w != sprite.width || h != sprite.height) {
            Log::Error("Sprites: \"" + sprite.file + "\" could not be decoded; \"" + sprite.name +
                       "\" draws transparent");
            if (image) stbi_image_free(image);
            continue;
        }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t* from =
                    image + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
                // The sprite's place is relative to the sheet, so spriteTop moves it down into the
                // shared texture. Adding 127 below rounds the division to nearest: a channel of
                // 200 at alpha 128 gives (25600 + 127) / 255 = 100.
                uint8_t* to = row(spriteTop + sprite.atlasY + y) + static_cast<size_t>(sprite.atlasX + x) * 4;
                // Premultiplied, so filtering never drags in the colour of transparent texels.
                for (int c = 0; c < 3; ++c) to[c] = static_cast<uint8_t>((from[c] * from[3] + 127) / 255);
                to[3] = from[3];
            }
        stbi_image_free(image);
    }
    // The rows between the two repeat their edges, as clamping did when they were textures of their own.
    for (int y = font.height(); y < fontEnd; ++y)
        std::memcpy(row(y), row(fontRows - 1), static_cast<size_t>(kWidth) * 4);
    // The block just above the sprites repeats their first row. This has to follow the loop that
    // copies the sprites in, or it would repeat an empty row.
    for (int y = fontEnd; y < spriteTop; ++y)
        std::memcpy(row(y), row(spriteTop), static_cast<size_t>(kWidth) * 4);

    glBindTexture(GL_TEXTURE_2D, atlas_.Create());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    // A few mip levels keep icons drawn well below their size smooth; more would blend neighbours. Text
    // never uses them (the shader biases it to the full-size level, filtered linearly).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 2);
    // Has to come after the upload it reads from and after the level limit, which stops it at
    // level 2. The limit and kBlock belong together: a further level would need blocks of 8 rows.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // GL has taken its own copy by now. clear alone would keep the memory reserved; shrink_to_fit
    // asks for it to be given back.
    pixels_.clear();
    pixels_.shrink_to_fit();
    // Each page's texture coordinates (0..1 over its own rows) to the shared texture's.
    const float total = static_cast<float>(height);
    // With 510 font rows and 508 sprite rows the texture is 1024 high: the font scales v by 0.498
    // from 0, and the sprites scale it by 0.496 from 516 / 1024 = 0.504. The width is shared, so u
    // is unchanged.
    fontUv_ = Vector4(1.0f, static_cast<float>(fontRows) / total, 0.0f, 0.0f);
    spriteUv_ =
        Vector4(1.0f, static_cast<float>(spriteRows) / total, 0.0f, static_cast<float>(spriteTop) / total);
}

// Uses no renderer state, only the shared font, which lets the constructor hand it to UIText as a
// plain callback.
float GlRenderer::MeasureText(std::string_view text, float pixelHeight) {
    return FontAtlas::Shared().Measure(text, pixelHeight);
}

// Replaces the buffer's contents and leaves it bound to target. DrawItems depends on that binding:
// its instance pointers are set after this call and read from whatever buffer is bound.
void GlRenderer::Stream(GLenum target, GlBuffer& buffer, size_t& capacity, const void* data, size_t bytes) {
    glBindBuffer(target, buffer.name());
    // Grows by at least half so that a slowly growing list does not need a new size every frame:
    // from 1000 bytes, a request for 1100 gives 1500 and one for 4000 gives 4000. It does not
    // shrink.
    if (bytes > capacity) capacity = std::max(bytes, capacity + capacity / 2);
    // Respecifying the same size orphans last frame's storage instead of waiting for the GPU to finish it.
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    // Only the first bytes are filled. What lies beyond them is undefined, so draws must stay
    // within the count just uploaded.
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Zero in either direction, which negative values become too, makes Render fall back to the list's
// own size.
void GlRenderer::SetFramebufferSize(int width, int height) {
    framebufferWidth_ = std::max(0, width);
    framebufferHeight_ = std::max(0, height);
}

// Keeps two sizes apart: the list's, in which screen items are laid out, and the frame's, in real
// pixels. When they differ, the UI is stretched to the frame.
void GlRenderer::Render(const RenderList& list) {
    // At least 1, because the UI shader and the clip scaling divide by these.
    listWidth_ = static_cast<float>(std::max(1, list.width));
    listHeight_ = static_cast<float>(std::max(1, list.height));
    const bool sized = framebufferWidth_ > 0 && framebufferHeight_ > 0;
    frameWidth_ = sized ? framebufferWidth_ : std::max(1, list.width);
    frameHeight_ = sized ? framebufferHeight_ : std::max(1, list.height);
    glViewport(0, 0, frameWidth_, frameHeight_);
    // glClear obeys the depth mask, so the mask must be on or the old depths would survive into
    // this frame.
    glDepthMask(GL_TRUE);
    glClearColor(list.skyHorizon.r, list.skyHorizon.g, list.skyHorizon.b, 1.0f);
    glClearDepthf(1.0f);  // ES has only the float form
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Checked only after the clear, so a renderer that failed to set up still shows a plain
    // horizon-coloured frame, and ReadPixels still has a size to work with.
    if (!valid_) return;
    // Particles test against the depths written by the opaque shapes, so they come after them;
    // screen items go last because they cover everything.
    DrawItems(list);
    DrawParticles(list);
    DrawScreenItems(list);
}

// Records the layout for drawing ParticleItems straight from the list without converting them. The
// three attributes advance once a particle, while the shader makes the six corners from
// gl_VertexID.
void GlRenderer::BuildParticles() {
    static_assert(sizeof(ParticleItem) == 12 * sizeof(float), "particles are uploaded as they are listed");
    glBindVertexArray(particleVertexArray_.Create());
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_.Create());
    for (GLuint a = 0; a < 3; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    // Reads four floats starting at position, and the shader takes the fourth as the particle's
    // size; that field must therefore follow position directly in ParticleItem.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleItem),
                          reinterpret_cast<void*>(offsetof(ParticleItem, position)));
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleItem),
                          reinterpret_cast<void*>(offsetof(ParticleItem, color)));
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleItem),
                          reinterpret_cast<void*>(offsetof(ParticleItem, stretch)));
    glBindVertexArray(0);
}

void GlRenderer::DrawParticles(const RenderList& list) {
    if (list.particles.empty()) return;
    Stream(GL_ARRAY_BUFFER, particleBuffer_, particleCapacity_, list.particles.data(),
           list.particles.size() * sizeof(ParticleItem));
    glUseProgram(particleProgram_.name());
    // The floor avoids a division by zero when the start and the end meet; fog then becomes a
    // sharp wall just past the start.
    const float fogSpan = std::max(list.fogEnd - list.fogStart, 1e-4f);
    // Sent apart from the projection because the shader stretches and cuts streaks in view space.
    // It takes positive z as ahead of the eye and hides particles nearer than 0.5, so the view
    // matrix has to follow that convention.
    glUniformMatrix4fv(particleUniforms_.view, 1, GL_FALSE, glm::value_ptr(list.view));
    glUniformMatrix4fv(particleUniforms_.projection, 1, GL_FALSE, glm::value_ptr(list.projection));
    glUniform3fv(particleUniforms_.fogColor, 1, glm::value_ptr(list.fogColor));
    glUniform2f(particleUniforms_.fog, list.fogStart, 1.0f / fogSpan);
    // Behind what hides them, over everything else; they write no depth, so their order does not matter
    // with premultiplied blending of light, thin sparks.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(particleVertexArray_.name());
    // The vertex count of 6 is the two triangles the shader builds for each particle.
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(list.particles.size()));
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::DrawSky(const RenderList& list) {
    // Drawn behind everything opaque, at the far plane: the depth test leaves only the pixels that show sky
    // to shade, where a first pass would shade the whole frame and have most of it painted over.
    glEnable(GL_DEPTH_TEST);
    // The sky's depth is exactly 1, equal to the cleared value, so GL_LESS would reject all of it.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(skyProgram_.name());
    glUniform3fv(skyUniforms_.top, 1, glm::value_ptr(list.skyTop));
    glUniform3fv(skyUniforms_.horizon, 1, glm::value_ptr(list.skyHorizon));
    glBindVertexArray(skyVertexArray_.name());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Only the depth mask is put back. The sky's program, GL_LEQUAL and disabled culling remain,
    // so a caller that goes on drawing has to set its own again.
    glDepthMask(GL_TRUE);
}

// Sorts the visible items by distance, lays their instances out so that items drawn together sit
// side by side, and draws them run by run. Opaque items are grouped by shape into at most one run
// each. See-through items must keep their strict far-to-near order, so they share a run only when
// neighbours happen to have the same shape.
void GlRenderer::DrawItems(const RenderList& list) {
    constexpr size_t kShapes = static_cast<size_t>(MeshShape::Count);
    std::array<uint32_t, kShapes> opaqueCount{};
    seeThrough_.clear();
    opaque_.clear();
    const Vector3 eye = list.cameraPosition;
    for (uint32_t i = 0; i < list.items.size(); ++i) {
        const DrawItem& item = list.items[i];
        // The shape is used as an array index further on, so values out of range have to be
        // dropped here; invisible items go with them.
        if (item.shape >= MeshShape::Count || item.color.a <= 0.0f) continue;
        // The fourth column of the matrix is its translation, so distance is measured to the
        // item's origin rather than to its nearest surface.
        const Vector3 centre(item.model[3]);
        const Vector3 d = centre - eye;
        // The squared distance orders items just as the real one would and needs no square root.
        if (item.color.a >= kOpaqueAlpha) {
            ++opaqueCount[static_cast<size_t>(item.shape)];
            opaque_.emplace_back(glm::dot(d, d), i);
        } else {
            seeThrough_.emplace_back(glm::dot(d, d), i);
        }
    }
    // Opaque shapes nearest first, so that the depth test turns away what they hide before it is shaded;
    // see-through ones farthest first, as blending needs. Ties keep the list's order: the index breaks
    // them, so a plain sort gives the stable order without the buffer a stable sort allocates every frame.
    std::sort(opaque_.begin(), opaque_.end(), [](const auto& a, const auto& b) {
        return a.first < b.first || (a.first == b.first && a.second < b.second);
    });
    std::sort(seeThrough_.begin(), seeThrough_.end(), [](const auto& a, const auto& b) {
        return a.first > b.first || (a.first == b.first && a.second < b.second);
    });

    // next holds the slot where each shape's next opaque instance goes. Counts of 3, 0 and 2 give
    // starting slots 0, 3 and 3, with runs only for the first and third shapes.
    std::array<uint32_t, kShapes> next{};
    uint32_t opaqueTotal = 0;
    runs_.clear();
    for (size_t s = 0; s < kShapes; ++s) {
        next[s] = opaqueTotal;
        if (opaqueCount[s] > 0) runs_.push_back({static_cast<MeshShape>(s), opaqueTotal, opaqueCount[s]});
        opaqueTotal += opaqueCount[s];
    }
    // Marks where the see-through runs begin; the drawing loop changes its state at this index.
    const size_t opaqueRuns = runs_.size();
    instances_.resize(opaqueTotal + seeThrough_.size());
    const auto write = [&](uint32_t slot, const DrawItem& item) {
        Instance& inst = instances_[slot];
        std::memcpy(inst.model, glm::value_ptr(item.model), sizeof(inst.model));
        std::memcpy(inst.color, glm::value_ptr(item.color), sizeof(inst.color));
        inst.unlit = item.unlit ? 1.0f : 0.0f;
    };
    // Walking the items nearest first while dealing them into their shape's slots keeps each
    // shape's run nearest first. Between shapes the order is that of the enum, not of distance.
    for (const auto& [distance, index] : opaque_) {
        const DrawItem& item = list.items[index];
        write(next[static_cast<size_t>(item.shape)]++, item);
    }
    uint32_t slot = opaqueTotal;
    for (const auto& [distance, index] : seeThrough_) {
        const DrawItem& item = list.items[index];
        // The size check stops a see-through item from joining the last opaque run, where it would
        // be drawn without blending. Shapes in the order A, A, B, A make three runs.
        if (runs_.size() > opaqueRuns && runs_.back().shape == item.shape)
            ++runs_.back().count;
        else
            runs_.push_back({item.shape, slot, 1});
        write(slot++, item);
    }
    // With no shapes to draw the sky still has to fill the frame, and there is nothing to upload.
    if (instances_.empty()) {
        DrawSky(list);
        return;
    }
    Stream(GL_ARRAY_BUFFER, instanceBuffer_, instanceCapacity_, instances_.data(),
           instances_.size() * sizeof(Instance));

    glUseProgram(shapeProgram_.name());
    const Matrix4 viewProjection = list.projection * list.view;
    const float lightLength = glm::length(list.lightDirection);
    // Turned round and normalized, since the list gives the direction the light travels and the
    // shader wants the way towards it. A zero direction counts as light from straight above.
    const Vector3 toLight =
        lightLength > 0.0f ? -list.lightDirection / lightLength : Vector3(0.0f, 1.0f, 0.0f);
    const float fogSpan = std::max(list.fogEnd - list.fogStart, 1e-4f);
    glUniformMatrix4fv(shapeUniforms_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(shapeUniforms_.toLight, 1, glm::value_ptr(toLight));
    glUniform3fv(shapeUniforms_.lightColor, 1, glm::value_ptr(list.lightColor));
    glUniform3fv(shapeUniforms_.ambientColor, 1, glm::value_ptr(list.ambientColor));
    glUniform3fv(shapeUniforms_.cameraPosition, 1, glm::value_ptr(list.cameraPosition));
    glUniform3fv(shapeUniforms_.fogColor, 1, glm::value_ptr(list.fogColor));
    glUniform2f(shapeUniforms_.fog, list.fogStart, 1.0f / fogSpan);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Remembers whether the loop reached a see-through run, since only that step draws the sky
    // inside the loop.
    bool skyDrawn = false;
    for (size_t r = 0; r < runs_.size(); ++r) {
        // The sky has to go in before the first see-through run: those shapes write no depth, so a
        // sky drawn later would paint over them wherever nothing opaque lies behind.
        if (r == opaqueRuns) {
            DrawSky(list);
            skyDrawn = true;
            // DrawSky has switched the program, the depth function and culling, so they are set
            // again along with the blending.
            glUseProgram(shapeProgram_.name());
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LESS);
            glEnable(GL_CULL_FACE);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // See-through shapes still test against opaque depth but do not write their own, so
            // one of them cannot hide another or the particles drawn later.
            glDepthMask(GL_FALSE);
        }
        const DrawRun& run = runs_[r];
        const ShapeBuffers& shape = shapes_[static_cast<size_t>(run.shape)];
        glBindVertexArray(shape.vertexArray.name());
        // GLES 3.0 has no base instance: point the instance attributes at the run's first instance.
        const size_t base = run.first * sizeof(Instance);
        // The pointers go into this shape's vertex array and read from the instance buffer that
        // Stream left bound; binding a vertex array or drawing the sky does not change that. The
        // four columns are 16 bytes apart, in the order in which glm stores them.
        for (GLuint c = 0; c < 4; ++c)
            glVertexAttribPointer(
                kModel + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                reinterpret_cast<void*>(base + offsetof(Instance, model) + c * 4 * sizeof(float)));
        glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(base + offsetof(Instance, color)));
        glVertexAttribPointer(kUnlit, 1, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(base + offsetof(Instance, unlit)));
        // The null pointer is an offset of zero into the index buffer stored in the shape's vertex
        // array.
        glDrawElementsInstanced(GL_TRIANGLES, shape.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(run.count));
    }
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    // Reached with the sky still missing when all the runs were opaque.
    if (!skyDrawn) DrawSky(list);
}

// Adds an upright rectangle as six vertices. The texture coordinates are relative to the page, 0
// for the font and 1 for the sprites, and the UI shader moves them into the shared texture.
void GlRenderer::AppendQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Vector4 color,
                            float page) {
    const uint8_t r = ToByte(color.r), g = ToByte(color.g), b = ToByte(color.b), a = ToByte(color.a);
    const UiVertex corners[4] = {{min.x, min.y, uvMin.x, uvMin.y, {r, g, b, a}, page},
                                 {max.x, min.y, uvMax.x, uvMin.y, {r, g, b, a}, page},
                                 {max.x, max.y, uvMax.x, uvMax.y, {r, g, b, a}, page},
                                 {min.x, max.y, uvMin.x, uvMax.y, {r, g, b, a}, page}};
    // Two triangles sharing the diagonal from corner 0 to corner 2. The vertices are repeated, as
    // the UI draws without an index buffer.
    for (const int i : {0, 1, 2, 0, 2, 3}) uiVertices_.push_back(corners[i]);
}

// Lays out the text line by line, aligning each line on its own around the position's x. The
// shadow is the same text passed through again with an offset and another colour.
void GlRenderer::AppendText(const RenderList& list, const TextItem& text, Vector2 offset, Vector4 color) {
    const FontAtlas& font = FontAtlas::Shared();
    const std::string_view all = list.Text(text);
    const float lineHeight = font.LineHeight(text.pixelHeight);
    float top = text.position.y + offset.y;
    // The comparison includes the end so that a trailing newline yields a last, empty line: "a\n"
    // gives "a" and then "". After the last line start is one past the size, which ends the loop.
    for (size_t start = 0; start <= all.size(); top += lineHeight) {
        size_t end = all.find('\n', start);
        if (end == std::string_view::npos) end = all.size();
        const std::string_view line = all.substr(start, end - start);
        start = end + 1;
        float left = text.position.x + offset.x;
        if (text.align != TextAlign::Left) {
            // A first pass with a callback that does nothing, just for the width. Left-aligned
            // text does not need it and skips it.
            const float width =
                font.LayoutLine(line, text.pixelHeight, Vector2(0.0f), [](const FontAtlas::Quad&) {});
            left -= text.align == TextAlign::Center ? width * 0.5f : width;
        }
        // Whole-pixel origins keep glyphs drawn at their baked size sharp.
        font.LayoutLine(
            line, text.pixelHeight, Vector2(std::round(left), std::round(top)),
            [&](const FontAtlas::Quad& q) { AppendQuad(q.min, q.max, q.uvMin, q.uvMax, color, 0.0f); });
    }
}

// Draws a rect that may be rotated, elliptical or only partly filled. A full rectangle takes two
// triangles; the other cases become a fan around the centre that sweeps clockwise from the top, as
// a radial gauge does. Points are worked out relative to the centre and rotated last.
void GlRenderer::AppendShape(const RectItem& rect, Vector2 uvMin, Vector2 uvMax, float page) {
    const float fill = std::clamp(rect.fill, 0.0f, 1.0f);
    if (fill <= 0.0f) return;
    const Vector2 centre = (rect.min + rect.max) * 0.5f;
    const Vector2 half = (rect.max - rect.min) * 0.5f;
    const float c = std::cos(rect.rotationRadians), s = std::sin(rect.rotationRadians);
    const auto place = [&](Vector2 local) {
        // With y growing downwards a positive angle turns the rect clockwise on the screen.
        return centre + Vector2(c * local.x - s * local.y, s * local.x + c * local.y);
    };
    const uint8_t r = ToByte(rect.color.r), g = ToByte(rect.color.g), b = ToByte(rect.color.b),
                  a = ToByte(rect.color.a);
    // Texture coordinates follow the unrotated position inside the rect.
    const auto vertex = [&](Vector2 local) {
        const Vector2 p = place(local);
        // Maps the local position to 0..1 across the rect: with a half width of 50, -50 gives 0
        // and 50 gives 1. The floor keeps a rect of no width or height from dividing by zero.
        const Vector2 t = local / glm::max(half * 2.0f, Vector2(1e-4f)) + 0.5f;
        const Vector2 uv = uvMin + t * (uvMax - uvMin);
        uiVertices_.push_back({p.x, p.y, uv.x, uv.y, {r, g, b, a}, page});
    };
    if (!rect.ellipse && fill >= 1.0f) {
        const Vector2 p0{-half.x, -half.y}, p1{half.x, -half.y}, p2{half.x, half.y}, p3{-half.x, half.y};
        for (const Vector2 p : {p0, p1, p2, p0, p2, p3}) vertex(p);
        return;
    }
    // A point of the outline in the direction of angle (0 = up, growing clockwise on a y-down screen).
    const auto outline = [&](float angle) {
        // Angle 0 gives (0, -1), straight up on the screen, and a quarter turn gives (1, 0), to
        // the right.
        const Vector2 d(std::sin(angle), -std::cos(angle));
        if (rect.ellipse) return Vector2(d.x * half.x, d.y * half.y);
        // Stretches the direction until it meets the nearer edge of the rectangle. For half sizes
        // of 50 and 20, a direction of 45 degrees gets k = 28.3 and ends at (20, -20), on the top
        // edge.
        const float k =
            1.0f / std::max(std::abs(d.x) / std::max(half.x, 1e-4f), std::abs(d.y) / std::max(half.y, 1e-4f));
        return d * k;
    };
    constexpr int kFullSegments = 64;
    // The number of segments follows the fill, so arcs look equally smooth at any amount: a
    // quarter takes 16 and 0.3 takes 20.
    const int segments = std::max(1, static_cast<int>(std::ceil(kFullSegments * fill)));
    const float sweep = fill * 6.2831853f;
    Vector2 previous = outline(0.0f);
    for (int i = 1; i <= segments; ++i) {
        const Vector2 next = outline(sweep * static_cast<float>(i) / static_cast<float>(segments));
        vertex(Vector2(0.0f));
        vertex(previous);
        vertex(next);
        // The next triangle starts from this very point, so no gap opens between neighbours.
        previous = next;
    }
}

// Draws a sprite as a three by three grid: the corners keep their drawn size, the edges stretch
// along one direction and the middle along both. The border's x, y, z and w are the left, top,
// right and bottom widths in texture pixels.
void GlRenderer::AppendSliced(const RectItem& rect, const Sprite& sprite) {
    const float atlasW = static_cast<float>(SpriteSheet::kAtlasWidth);
    // The height of the sprites' own rows, not of the shared texture, because the shader applies
    // that scaling afterwards.
    const float atlasH = static_cast<float>(std::max(1, SpriteSheet::Shared().atlasHeight()));
    const Vector2 size = rect.max - rect.min;
    // Corners keep their size until the rect is too small for both, then shrink together.
    float left = sprite.border.x * rect.borderScale, right = sprite.border.z * rect.borderScale;
    float top = sprite.border.y * rect.borderScale, bottom = sprite.border.w * rect.borderScale;
    // Borders of 20 and 20 in a rect 30 wide shrink by 0.75 to 15 each, which leaves no middle
    // column. The second test guards the division when neither side has a border.
    if (left + right > size.x && left + right > 0.0f) {
        const float k = size.x / (left + right);
        left *= k;
        right *= k;
    }
    if (top + bottom > size.y && top + bottom > 0.0f) {
        const float k = size.y / (top + bottom);
        top *= k;
        bottom *= k;
    }
    const float xs[4] = {rect.min.x, rect.min.x + left, rect.max.x - right, rect.max.x};
    const float ys[4] = {rect.min.y, rect.min.y + top, rect.max.y - bottom, rect.max.y};
    // The borders are cut from the texture at their stored width. borderScale changes only how
    // large they are drawn, so the same part of the image shows at any scale.
    const float us[4] = {sprite.uvMin.x, sprite.uvMin.x + sprite.border.x / atlasW,
                         sprite.uvMax.x - sprite.border.z / atlasW, sprite.uvMax.x};
    const float vs[4] = {sprite.uvMin.y, sprite.uvMin.y + sprite.border.y / atlasH,
                         sprite.uvMax.y - sprite.border.w / atlasH, sprite.uvMax.y};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // Skips cells with no area, such as those of a missing border or of a middle squeezed
            // out above.
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
            AppendQuad(Vector2(xs[col], ys[row]), Vector2(xs[col + 1], ys[row + 1]),
                       Vector2(us[col], vs[row]), Vector2(us[col + 1], vs[row + 1]), rect.color, 1.0f);
        }
}

// Turns rects and texts into one vertex array in drawing order, then draws it in as few calls as
// the clip windows allow. The font, the sprites and plain colours share one texture and one
// program, so only a change of window splits a draw.
void GlRenderer::DrawScreenItems(const RenderList& list) {
    uiVertices_.clear();
    uiRuns_.clear();
    // Rects without a sprite sample this one point of the font's page throughout, which spares
    // them a program or texture of their own.
    const Vector2 solid = FontAtlas::Shared().solidUv();
    const SpriteSheet& sheet = SpriteSheet::Shared();
    // Items seen through the same window share one draw; a new window starts the next.
    const auto beginItem = [&](int16_t clip) {
        // A run stores only its first vertex and its window; it ends where the next one begins. It
        // is opened before the item adds vertices, so it may turn out empty.
        if (uiRuns_.empty() || uiRuns_.back().clip != clip) uiRuns_.push_back({uiVertices_.size(), clip});
    };
    const auto drawRect = [&](const RectItem& rect) {
        if (rect.color.a <= 0.0f) return;
        beginItem(rect.clip);
        if (const Sprite* sprite = sheet.Get(rect.sprite)) {
            const bool plain = rect.fill >= 1.0f && rect.rotationRadians == 0.0f;
            // The nine cells are upright and whole, so a rotated or partly filled sprite goes to
            // AppendShape as a single stretched image even if it is marked as sliced.
            if (plain && rect.sliced) {
                AppendSliced(rect, *sprite);
                return;
            }
            // uCrop keeps the left part of the image: at 0.5 its left half is spread over the
            // whole rect.
            Vector2 uvMax = sprite->uvMax;
            uvMax.x =
                sprite->uvMin.x + (sprite->uvMax.x - sprite->uvMin.x) * std::clamp(rect.uCrop, 0.0f, 1.0f);
            if (plain)
                AppendQuad(rect.min, rect.max, sprite->uvMin, uvMax, rect.color, 1.0f);
            else
                AppendShape(rect, sprite->uvMin, uvMax, 1.0f);
            return;
        }
        if (rect.ellipse || rect.fill < 1.0f || rect.rotationRadians != 0.0f)
            AppendShape(rect, solid, solid, 0.0f);
        else
            AppendQuad(rect.min, rect.max, solid, solid, rect.color, 0.0f);
    };
    const auto drawText = [&](const TextItem& text) {
        if (text.color.a <= 0.0f || text.length == 0) return;
        beginItem(text.clip);
        // The shadow's vertices go in first, so the text itself lands on top of it.
        if (text.shadow)
            AppendText(list, text, Vector2(kShadowOffsetPixels),
                       Vector4(0.0f, 0.0f, 0.0f, kShadowOpacity * text.color.a));
        AppendText(list, text, Vector2(0.0f), text.color);
    };
    // Both lists are appended in drawing order; merge them by order, a rect first on a tie.
    size_t ri = 0, ti = 0;
    // Needs each list sorted by order already, as only the two front items are compared. Rects
    // with orders 1 and 3 and texts with 1 and 2 come out as rect 1, text 1, text 2, rect 3.
    while (ri < list.rects.size() || ti < list.texts.size()) {
        if (ti >= list.texts.size() ||
            (ri < list.rects.size() && list.rects[ri].order <= list.texts[ti].order))
            drawRect(list.rects[ri++]);
        else
            drawText(list.texts[ti++]);
    }
    // Nothing to show, so the call ends before any GL state is touched.
    if (uiVertices_.empty()) return;

    glBindVertexArray(uiVertexArray_.name());
    Stream(GL_ARRAY_BUFFER, uiBuffer_, uiCapacity_, uiVertices_.data(),
           uiVertices_.size() * sizeof(UiVertex));
    glDisable(GL_DEPTH_TEST);
    // The y-down projection mirrors the winding of every quad.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(uiProgram_.name());
    glUniform2f(uiUniforms_.screen, listWidth_, listHeight_);
    // Clip windows are given in list units but glScissor takes framebuffer pixels; these factors
    // convert between them.
    const float toFrameX = static_cast<float>(frameWidth_) / listWidth_;
    const float toFrameY = static_cast<float>(frameHeight_) / listHeight_;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_.name());
    glUniform1i(uiUniforms_.atlas, 0);
    glUniform4fv(uiUniforms_.fontUv, 1, glm::value_ptr(fontUv_));
    glUniform4fv(uiUniforms_.spriteUv, 1, glm::value_ptr(spriteUv_));
    for (size_t i = 0; i < uiRuns_.size(); ++i) {
        const UiRun& run = uiRuns_[i];
        const size_t end = i + 1 < uiRuns_.size() ? uiRuns_[i + 1].first : uiVertices_.size();
        // A run stays empty when its items produced no vertices, for instance a rotated rect with
        // a fill of zero.
        if (end <= run.first) continue;
        // A negative index, or one past the list's windows, means the run is drawn unclipped.
        if (run.clip >= 0 && static_cast<size_t>(run.clip) < list.clips.size()) {
            const ClipRect& c = list.clips[static_cast<size_t>(run.clip)];
            // GL counts scissor rows from the bottom of the frame.
            const int x0 = static_cast<int>(std::floor(c.min.x * toFrameX));
            const int x1 = static_cast<int>(std::ceil(c.max.x * toFrameX));
            const int y0 = static_cast<int>(std::floor(c.min.y * toFrameY));
            const int y1 = static_cast<int>(std::ceil(c.max.y * toFrameY));
            glEnable(GL_SCISSOR_TEST);
            // Flips the window for GL: in a frame 1080 high, rows 100 to 300 from the top start at
            // 780 from the bottom and are 200 high. Rounding outwards above keeps partly covered
            // pixels, and the lower limit of zero matters because glScissor rejects negative
            // sizes.
            glScissor(x0, frameHeight_ - y1, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(end - run.first));
    }
    // The scissor also limits glClear, so left on it would confine the next frame's clear to the
    // last window.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

// Copies the last rendered frame as RGBA with the top row first. Call it after Render, which sets
// the size, while the same framebuffer is still bound; before the first frame it returns false.
// The rows are turned over by swapping pairs from the outside in, so a height of 5 swaps rows 0
// and 4, then 1 and 3, and leaves row 2 in place.
bool GlRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (frameWidth_ <= 0 || frameHeight_ <= 0) return false;
    width = frameWidth_;
    height = frameHeight_;
    const size_t row = static_cast<size_t>(width) * 4;
    rgba.resize(row * static_cast<size_t>(height));
    while (glGetError() != GL_NO_ERROR) {
    }  // only the read's own failure counts here
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // On failure the size and the buffer have already been changed, so the caller should go by the
    // return value and not by what they hold.
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        Log::Error("GL: reading the frame's pixels failed with error " + std::to_string(error));
        return false;
    }
    // GL's rows start at the bottom.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(
            rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row),
            rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y + 1) * row),
            rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(height - 1 - y) * row));
    return true;
}

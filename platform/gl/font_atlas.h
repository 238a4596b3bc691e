#pragma once
// The game's font baked once into one 8-bit coverage atlas at a few pixel heights (the regular face for
// small and middle sizes, the bold face for large ones), with the layout shared by drawing and measuring.
// Covers printable ASCII and Latin-1; other characters draw as a hollow box. CPU only: the renderer
// uploads the pixels.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math.h"

class FontAtlas {
  public:
    static constexpr int kAtlasWidth = 1024;
    static constexpr int kGlyphCount = 95 + 96 + 1;  // ASCII 32..126, Latin-1 160..255, the fallback box

    // Where one glyph lands for a given pen position, in pixels (y down), and its atlas rectangle (0..1).
    struct Quad {
        Vector2 min, max;
        Vector2 uvMin, uvMax;
    };

    // The process-wide atlas, loaded on first use from the system's DejaVu fonts.
    [[nodiscard]] static const FontAtlas& Shared();

    FontAtlas();

    // Width in pixels of the widest line of text.
    [[nodiscard]] float Measure(std::string_view text, float pixelHeight) const;
    // Distance between the tops of two lines.
    [[nodiscard]] float LineHeight(float pixelHeight) const;
    // Calls emit(Quad) for every visible glyph of one line (no '\n') whose top-left corner is at origin;
    // returns the line's width.
    template <typename Emit>
    float LayoutLine(std::string_view line, float pixelHeight, Vector2 origin, Emit&& emit) const;

    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] const std::vector<uint8_t>& pixels() const { return pixels_; }
    // An always-opaque atlas texel, for untextured rectangles drawn with the text.
    [[nodiscard]] Vector2 solidUv() const { return solidUv_; }
    [[nodiscard]] bool fontLoaded() const { return fontLoaded_; }

  private:
    struct Glyph {
        float advance = 0.0f;  // font units
        // Bitmap placement relative to the pen on the baseline, in pixels at the bake height.
        float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
        Vector2 uvMin{0.0f}, uvMax{0.0f};
        bool visible = false;
    };
    struct Size {
        int face = 0;
        float bakePixelHeight = 0.0f;
        std::array<Glyph, kGlyphCount> glyphs{};
    };
    struct Face {
        float ascent = 0.0f, descent = 0.0f, lineGap = 0.0f;  // font units; descent is negative
        std::vector<int16_t> asciiKerning;                    // 95 x 95 pairs, font units
    };

    [[nodiscard]] const Size& SizeFor(float pixelHeight) const;
    [[nodiscard]] float UnitScale(const Size& size, float pixelHeight) const;
    [[nodiscard]] static int Slot(uint32_t codepoint);
    [[nodiscard]] static uint32_t NextCodepoint(std::string_view text, size_t& i);
    [[nodiscard]] float Kerning(const Size& size, int previousSlot, int slot) const;

    std::vector<Face> faces_;
    std::vector<Size> sizes_;
    std::vector<uint8_t> pixels_;
    int height_ = 0;
    Vector2 solidUv_{0.0f};
    bool fontLoaded_ = false;
};

template <typename Emit>
float FontAtlas::LayoutLine(std::string_view line, float pixelHeight, Vector2 origin, Emit&& emit) const {
    const Size& size = SizeFor(pixelHeight);
    const Face& face = faces_[static_cast<size_t>(size.face)];
    const float unit = UnitScale(size, pixelHeight);
    const float k = pixelHeight / size.bakePixelHeight;
    const float baseline = origin.y + face.ascent * unit;
    float pen = 0.0f;
    int previous = -1;
    for (size_t i = 0; i < line.size();) {
        const int slot = Slot(NextCodepoint(line, i));
        pen += Kerning(size, previous, slot) * unit;
        const Glyph& g = size.glyphs[static_cast<size_t>(slot)];
        if (g.visible) {
            const float x = origin.x + pen;
            emit(Quad{{x + g.left * k, baseline + g.top * k},
                      {x + g.right * k, baseline + g.bottom * k},
                      g.uvMin,
                      g.uvMax});
        }
        pen += g.advance * unit;
        previous = slot;
    }
    return pen;
}

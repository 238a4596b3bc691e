/*
 * Rasterises the font into one coverage atlas at four pixel heights and supplies the slots,
 * advances and kerning that text layout needs. The constructor does all the baking: it stores
 * metrics and kerning, packs glyph cells while the atlas grows, and derives texture coordinates
 * last, since they need the final height. Later queries read only these tables. Advances stay in
 * font units, while glyph rectangles are in pixels at their bake height.
 */
#include "platform/gl/font_atlas.h"

#include <stb_truetype.h>

#include <cmath>
#include <optional>
#include <string>

#include "platform/data_files.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace {

// A package that carries the font has it under data/Fonts/ (a phone has no system copy of it); a desktop
// build uses the system's, from the fonts-dejavu package.
constexpr const char* kSystemFontFolder = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* kRegularFontFile = "DejaVuSans.ttf";
constexpr const char* kBoldFontFile = "DejaVuSans-Bold.ttf";
constexpr int kFallbackSlot = FontAtlas::kGlyphCount - 1;
constexpr int kAsciiCount = 95;
// Bake heights in pixels, ascending: text is drawn from the nearest one (by ratio) and scaled. Large
// sizes (titles) use the bold face.
struct Bake {
    bool bold;
    float pixelHeight;
};
constexpr std::array<Bake, 4> kBakes = {{{false, 16.0f}, {false, 24.0f}, {false, 36.0f}, {true, 72.0f}}};
constexpr int kSolidBlock = 4;

std::vector<unsigned char> ReadFont(const char* file) {
    std::optional<std::string> bytes = Resources::ReadBytes(std::string("Fonts/") + file);
    if (!bytes) bytes = DataFiles::Read(std::string(kSystemFontFolder) + file);
    if (!bytes) return {};
    return {bytes->begin(), bytes->end()};
}

// Inverse of Slot below the fallback: slot 94 is 126 and slot 95 jumps to 160.
uint32_t CodepointOfSlot(int slot) {
    return slot < kAsciiCount ? static_cast<uint32_t>(32 + slot)
                              : static_cast<uint32_t>(160 + slot - kAsciiCount);
}

// Places rectangles left to right in rows of the fixed-width atlas, growing it downwards.
class ShelfPacker {
  public:
    explicit ShelfPacker(std::vector<uint8_t>& pixels) : pixels_(pixels) {}
    // Returns the top-left corner of a free w x h cell (with one spare pixel to its right and below).
    Vector2 Place(int w, int h) {
        // A cell that does not fit opens a new row below the tallest cell of the current one.
        // Cells must be narrower than the atlas.
        if (x_ + w + 1 > FontAtlas::kAtlasWidth) {
            x_ = 0;
            y_ += row_;
            row_ = 0;
        }
        const Vector2 at(static_cast<float>(x_), static_cast<float>(y_));
        x_ += w + 1;
        row_ = std::max(row_, h + 1);
        const size_t needed = static_cast<size_t>(FontAtlas::kAtlasWidth) * static_cast<size_t>(y_ + row_);
        // The width is fixed, so growing only appends blank rows and placed pixels keep their
        // index. The storage can move, so pixel pointers must be taken after Place.
        if (pixels_.size() < needed) pixels_.resize(needed, 0);
        return at;
    }
    [[nodiscard]] int height() const { return y_ + row_; }

  private:
    std::vector<uint8_t>& pixels_;
    int x_ = 0, y_ = 0, row_ = 0;
};

}  // namespace

const FontAtlas& FontAtlas::Shared() {
    static const FontAtlas atlas;
    return atlas;
}

FontAtlas::FontAtlas() {
    // stb_truetype keeps pointers into these buffers instead of copying them, so they must outlive
    // every use of infos.
    std::vector<unsigned char> regular = ReadFont(kRegularFontFile);
    std::vector<unsigned char> bold = ReadFont(kBoldFontFile);
    stbtt_fontinfo infos[2];
    fontLoaded_ = !regular.empty() && stbtt_InitFont(&infos[0], regular.data(), 0) != 0;
    if (!fontLoaded_)
        Log::Error(std::string("Font: cannot read ") + kRegularFontFile + " (in " +
                   Resources::DataDirectory() + "/Fonts or " + kSystemFontFolder + "); text draws as boxes");
    const bool boldLoaded = fontLoaded_ && !bold.empty() && stbtt_InitFont(&infos[1], bold.data(), 0) != 0;

    // Without a font the single pass still adds a face, so faces_[0] exists for later lookups.
    for (int f = 0; f < (boldLoaded ? 2 : 1); ++f) {
        Face face;
        if (fontLoaded_) {
            int ascent = 0, descent = 0, lineGap = 0;
            stbtt_GetFontVMetrics(&infos[f], &ascent, &descent, &lineGap);
            face.ascent = static_cast<float>(ascent);
            face.descent = static_cast<float>(descent);
            face.lineGap = static_cast<float>(lineGap);
            int glyphIds[kAsciiCount];
            for (int i = 0; i < kAsciiCount; ++i) glyphIds[i] = stbtt_FindGlyphIndex(&infos[f], 32 + i);
            // Looked up now because the font data is gone after the constructor. The left
            // character picks the row: 'A' (slot 33) before 'V' (slot 54) is entry 33 * 95 + 54 =
            // 3189.
            face.asciiKerning.resize(static_cast<size_t>(kAsciiCount * kAsciiCount));
            for (int a = 0; a < kAsciiCount; ++a)
                for (int b = 0; b < kAsciiCount; ++b)
                    face.asciiKerning[static_cast<size_t>(a * kAsciiCount + b)] =
                        static_cast<int16_t>(stbtt_GetGlyphKernAdvance(&infos[f], glyphIds[a], glyphIds[b]));
        } else {
            // Made-up metrics spanning 1000 units keep the divisions by ascent minus descent
            // valid.
            face.ascent = 800.0f;
            face.descent = -200.0f;
            face.lineGap = 100.0f;
        }
        faces_.push_back(std::move(face));
    }

    ShelfPacker packer(pixels_);
    const Vector2 solid = packer.Place(kSolidBlock, kSolidBlock);
    for (int y = 0; y < kSolidBlock; ++y)
        for (int x = 0; x < kSolidBlock; ++x)
            pixels_[static_cast<size_t>((static_cast<int>(solid.y) + y) * kAtlasWidth +
                                        static_cast<int>(solid.x) + x)] = 255;

    // Pixel rectangles first; texture coordinates once the atlas height is known.
    struct Cell {
        Size* size;
        int slot;
        Vector2 at, extent;
    };
    std::vector<Cell> cells;
    // Sized before the loop because cells keeps pointers to these elements, which a later resize
    // could invalidate.
    sizes_.resize(kBakes.size());
    for (size_t s = 0; s < kBakes.size(); ++s) {
        Size& size = sizes_[s];
        size.face = kBakes[s].bold && boldLoaded ? 1 : 0;
        size.bakePixelHeight = kBakes[s].pixelHeight;
        const Face& face = faces_[static_cast<size_t>(size.face)];
        const float scale = size.bakePixelHeight / (face.ascent - face.descent);

        // The fallback: a hollow box standing on the baseline.
        Glyph& box = size.glyphs[kFallbackSlot];
        // The 16 pixel bake gets a box 7 wide and 10 high with a stroke of 1.
        const int boxW = std::max(3, static_cast<int>(std::lround(size.bakePixelHeight * 0.45f)));
        const int boxH = std::max(4, static_cast<int>(std::lround(size.bakePixelHeight * 0.65f)));
        const int stroke = std::max(1, static_cast<int>(std::lround(size.bakePixelHeight / 14.0f)));
        const Vector2 boxAt = packer.Place(boxW + 2, boxH + 2);
        for (int y = 0; y < boxH; ++y)
            for (int x = 0; x < boxW; ++x)
                if (x < stroke || y < stroke || x >= boxW - stroke || y >= boxH - stroke)
                    pixels_[static_cast<size_t>((static_cast<int>(boxAt.y) + 1 + y) * kAtlasWidth +
                                                static_cast<int>(boxAt.x) + 1 + x)] = 255;
        const float boxLeft = std::round(size.bakePixelHeight * 0.08f);
        // Dividing by scale puts the advance in font units like that of real glyphs: at 16 pixels
        // without a font, (7 + 2 * 1) / 0.016 is 562.5. The -1 and +1 terms take in the cell's
        // one-pixel border.
        box = Glyph{(static_cast<float>(boxW) + 2.0f * boxLeft) / scale,
                    boxLeft - 1.0f,
                    static_cast<float>(-boxH - 1),
                    boxLeft + static_cast<float>(boxW + 1),
                    1.0f,
                    {},
                    {},
                    true};
        cells.push_back({&size, kFallbackSlot, boxAt, {boxW + 2.0f, boxH + 2.0f}});

        for (int slot = 0; slot < kFallbackSlot; ++slot) {
            Glyph& g = size.glyphs[static_cast<size_t>(slot)];
            const int glyph =
                fontLoaded_ ? stbtt_FindGlyphIndex(&infos[size.face], static_cast<int>(CodepointOfSlot(slot)))
                            : 0;
            // Glyph 0 means the font lacks the character, so it takes the box, advance included.
            if (glyph == 0) {
                g = box;
                continue;
            }
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(&infos[size.face], glyph, &advance, &bearing);
            // Stored before the blank check, so a space still moves the pen although it gets no
            // cell.
            g.advance = static_cast<float>(advance);
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetGlyphBitmapBox(&infos[size.face], glyph, scale, scale, &x0, &y0, &x1, &y1);
            const int w = x1 - x0, h = y1 - y0;
            if (w <= 0 || h <= 0) continue;  // blank, like the space
            // One empty pixel of border inside the cell keeps linear filtering from clipping the edges.
            const Vector2 at = packer.Place(w + 2, h + 2);
            // Drawn straight into the atlas, hence the atlas width as row stride.
            stbtt_MakeGlyphBitmap(&infos[size.face],
                                  &pixels_[static_cast<size_t>((static_cast<int>(at.y) + 1) * kAtlasWidth +
                                                               static_cast<int>(at.x) + 1)],
                                  w, h, kAtlasWidth, scale, scale, glyph);
            g.left = static_cast<float>(x0 - 1);
            g.top = static_cast<float>(y0 - 1);
            g.right = static_cast<float>(x1 + 1);
            g.bottom = static_cast<float>(y1 + 1);
            g.visible = true;
            cells.push_back({&size, slot, at, {w + 2.0f, h + 2.0f}});
        }
    }

    // Rounded up to a multiple of four: 101 becomes 104.
    height_ = (packer.height() + 3) / 4 * 4;
    pixels_.resize(static_cast<size_t>(kAtlasWidth * height_), 0);
    const Vector2 texel(1.0f / kAtlasWidth, 1.0f / static_cast<float>(height_));
    // The middle of the block, where the texels that linear filtering blends are all 255.
    solidUv_ = (solid + Vector2(kSolidBlock * 0.5f)) * texel;
    for (const Cell& c : cells) {
        Glyph& g = c.size->glyphs[static_cast<size_t>(c.slot)];
        g.uvMin = c.at * texel;
        g.uvMax = (c.at + c.extent) * texel;
    }
    // Characters the font lacks copied the box before its texture coordinates were known.
    for (Size& size : sizes_)
        for (int slot = 0; slot < kFallbackSlot; ++slot) {
            Glyph& g = size.glyphs[static_cast<size_t>(slot)];
            // A placed glyph has a positive uvMax, so a visible one with zero is a copy of the
            // box.
            if (g.visible && g.uvMax == Vector2(0.0f)) g = size.glyphs[kFallbackSlot];
        }
}

const FontAtlas::Size& FontAtlas::SizeFor(float pixelHeight) const {
    // Switch where the ratio to both neighbours is equal (their geometric mean).
    size_t s = 0;
    // The means are about 19.6, 29.4 and 50.9 pixels, so 20 pixel text shrinks the 24 pixel bake
    // rather than enlarging the 16 pixel one.
    while (s + 1 < sizes_.size() &&
           pixelHeight >= std::sqrt(kBakes[s].pixelHeight * kBakes[s + 1].pixelHeight))
        ++s;
    return sizes_[s];
}

float FontAtlas::UnitScale(const Size& size, float pixelHeight) const {
    const Face& face = faces_[static_cast<size_t>(size.face)];
    return pixelHeight / (face.ascent - face.descent);
}

// Control codes and the decoder's 0xFFFD land on the box too, so the result is a valid glyph index
// for any input.
int FontAtlas::Slot(uint32_t codepoint) {
    if (codepoint >= 32 && codepoint <= 126) return static_cast<int>(codepoint - 32);
    if (codepoint >= 160 && codepoint <= 255) return kAsciiCount + static_cast<int>(codepoint - 160);
    return kFallbackSlot;
}

// Decodes one UTF-8 character at i, which must be inside text, and moves i on by at least one
// byte, so loops over text end. Bytes C3 A9 give (3 << 6) | 0x29 = 233, which is slot 168.
uint32_t FontAtlas::NextCodepoint(std::string_view text, size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    uint32_t cp = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07u;
    } else {
        return 0xFFFD;  // a stray continuation byte
    }
    for (int n = 0; n < extra; ++n) {
        // A broken sequence yields one replacement and leaves the offending byte unread, so a
        // valid character starting there still decodes.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3Fu);
    }
    return cp;
}

float FontAtlas::Kerning(const Size& size, int previousSlot, int slot) const {
    // A previousSlot of -1 marks the start of a line; Latin-1 and the box have no kerning entries.
    if (previousSlot < 0 || previousSlot >= kAsciiCount || slot >= kAsciiCount) return 0.0f;
    const Face& face = faces_[static_cast<size_t>(size.face)];
    if (face.asciiKerning.empty()) return 0.0f;
    return face.asciiKerning[static_cast<size_t>(previousSlot * kAsciiCount + slot)];
}

float FontAtlas::LineHeight(float pixelHeight) const {
    const Size& size = SizeFor(pixelHeight);
    const Face& face = faces_[static_cast<size_t>(size.face)];
    // With 1000 units from ascent to descent and a gap of 100, lines of 20 pixel text are 22
    // apart.
    return (face.ascent - face.descent + face.lineGap) * UnitScale(size, pixelHeight);
}

float FontAtlas::Measure(std::string_view text, float pixelHeight) const {
    float widest = 0.0f;
    // The <= gives empty text, or the empty line after a final newline, a pass of width 0; end + 1
    // then passes the size and stops the loop.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        // Runs the drawing layout with an emitter that does nothing, so measured and drawn widths
        // agree.
        widest = std::max(widest, LayoutLine(text.substr(start, end - start), pixelHeight, Vector2(0.0f),
                                             [](const Quad&) {}));
        start = end + 1;
    }
    return widest;
}

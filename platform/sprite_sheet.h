#pragma once
// The UI's images: named PNG sprites listed in "ui/sprites/sprites.json", packed into one atlas. The
// sheet knows names, sizes, nine-slice borders and atlas rectangles without decoding a pixel, so the
// headless game resolves sprite names exactly as the windowed one; the renderer decodes the pixels.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

struct Sprite {
    std::string name, file;  // file: path inside the data folder
    int width = 0, height = 0;
    // Nine-slice insets in texture pixels (left, top, right, bottom); all zero for a plain sprite.
    Vector4 border{0.0f};
    // Placement in the atlas: pixel origin, and the texture coordinates of the sprite's corners.
    int atlasX = 0, atlasY = 0;
    Vector2 uvMin{0.0f}, uvMax{0.0f};  // half a texel inside the pixel rect

    [[nodiscard]] bool sliced() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

class SpriteSheet {
  public:
    static constexpr int kAtlasWidth = 1024;
    static constexpr int kPadding = 4;  // keeps neighbours out of each other's filtered edges

    // The game's sheet, read from the data folder on first use (and again if the folder changes). A
    // missing or broken manifest leaves it empty (logged): every sprite then draws as its plain colour.
    [[nodiscard]] static const SpriteSheet& Shared();

    // Reads a manifest's text; files are resolved inside the data folder and images that cannot be read
    // are left out with an error.
    void Load(std::string_view manifestJson, std::string_view folder);

    // The sprite's index, or -1 for a name the sheet does not hold.
    [[nodiscard]] int Find(std::string_view name) const;
    // The same for a name a widget asked for: an unknown one logs an error naming `user`. An empty name
    // asks for no image and logs nothing.
    [[nodiscard]] int FindFor(std::string_view name, std::string_view user) const;
    [[nodiscard]] const Sprite* Get(int index) const;
    [[nodiscard]] const std::vector<Sprite>& sprites() const { return sprites_; }
    [[nodiscard]] int atlasHeight() const { return atlasHeight_; }

    // Width and height from a PNG's header; false unless the bytes start like a PNG with a sane size.
    static bool ReadPngSize(std::string_view bytes, int& width, int& height);

  private:
    void Pack();

    std::vector<Sprite> sprites_;
    int atlasHeight_ = 0;
};

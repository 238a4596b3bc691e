#include "platform/sprite_sheet.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <numeric>
#include <optional>

#include "platform/json_reader.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace {
// The widest image that fits a row of the atlas with its padding on both sides.
constexpr int kMaxSide = SpriteSheet::kAtlasWidth - 2 * SpriteSheet::kPadding;
constexpr int kMaxAtlasHeight = 4096;  // every GLES 3.0 device takes textures this tall
constexpr std::string_view kManifest = "ui/sprites/sprites.json";

// The caller makes sure that four bytes follow the offset. Each goes through uint8_t first, since
// a signed char of 0x80 or more would fill the upper bits with ones. The bytes 00 00 01 00 give
// 256.
uint32_t BigEndian32(std::string_view b, size_t at) {
    return (static_cast<uint32_t>(static_cast<uint8_t>(b[at])) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 8) |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3]));
}
}  // namespace

const SpriteSheet& SpriteSheet::Shared() {
    // Read again when the data folder has changed since (the game sets it once at start; tests move it).
    // Widgets ask for the sheet as they draw, so the check is a number, not the folder's name.
    // Process-wide, not session state: a cache of read-only files.
    static SpriteSheet sheet;
    // Empty at first, which differs from any number, so the first call loads. It is set before the
    // read, so a missing manifest is not looked for again on every draw.
    static std::optional<unsigned> readAt;
    if (readAt != Resources::DataDirectoryGeneration()) {
        readAt = Resources::DataDirectoryGeneration();
        sheet = SpriteSheet{};
        if (const auto text = Resources::LoadText(kManifest)) sheet.Load(*text, "ui/sprites/");
    }
    return sheet;
}

bool SpriteSheet::ReadPngSize(std::string_view bytes, int& width, int& height) {
    static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    // The first 24 bytes are enough: the signature at 0, the chunk name at 12, the width at 16 and
    // the height at 20. On failure the two outputs stay untouched.
    if (bytes.size() < 24 || bytes.substr(0, 8) != kSignature || bytes.substr(12, 4) != "IHDR") return false;
    const uint32_t w = BigEndian32(bytes, 16), h = BigEndian32(bytes, 20);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

void SpriteSheet::Load(std::string_view manifestJson, std::string_view folder) {
    sprites_.clear();
    atlasHeight_ = 0;
    const JsonReader::Result read = JsonReader::Parse(manifestJson);
    if (!read.ok() && read.fault != JsonReader::Fault::Syntax) {
        Log::Error("Sprites: the manifest cannot be used (" + read.error + "); drawing plain colours");
        return;
    }
    const JsonReader::Json& doc = read.value;
    if (!doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_array()) {
        Log::Error(
            "Sprites: the manifest is not a JSON object with a \"sprites\" list; drawing plain colours");
        return;
    }
    for (const JsonReader::Json& entry : doc["sprites"]) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
            !entry.contains("file") || !entry["file"].is_string()) {
            Log::Error("Sprites: an entry without a text \"name\" and \"file\" is skipped");
            continue;
        }
        Sprite s;
        s.name = entry["name"].get<std::string>();
        s.file = std::string(folder) + entry["file"].get<std::string>();
        if (Find(s.name) >= 0) {
            Log::Error("Sprites: \"" + s.name + "\" is listed twice; the first one is kept");
            continue;
        }
        const auto bytes = Resources::ReadBytes(s.file);
        if (!bytes || !ReadPngSize(*bytes, s.width, s.height)) {
            Log::Error("Sprites: \"" + s.file + "\" is missing or not a PNG of at most 1016x1016; \"" +
                       s.name + "\" draws as a plain colour");
            continue;
        }
        if (entry.contains("border")) {
            const JsonReader::Json& b = entry["border"];
            bool ok = b.is_array() && b.size() == 4;
            float v[4] = {};
            for (size_t i = 0; ok && i < 4; ++i) {
                // An inset wider than any image would not even fit a float.
                ok = b[i].is_number() && b[i].get<double>() >= 0.0 && b[i].get<double>() <= kMaxSide;
                if (ok) v[i] = static_cast<float>(b[i].get<double>());
            }
            ok = ok && v[0] + v[2] <= static_cast<float>(s.width) &&
                 v[1] + v[3] <= static_cast<float>(s.height);
            if (ok)
                s.border = Vector4(v[0], v[1], v[2], v[3]);
            else
                Log::Error("Sprites: the border of \"" + s.name +
                           "\" must be four non-negative insets that fit the image; it draws unsliced");
        }
        sprites_.push_back(std::move(s));
    }
    Pack();
}

void SpriteSheet::Pack() {
    // Shelves, tallest sprites first: rows of sprites left to right, each row as tall as its first sprite.
    std::vector<size_t> order(sprites_.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // A stable sort keeps manifest order among equal heights, so the same list always gives the
    // same layout.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return sprites_[a].height > sprites_[b].height; });
    int x = kPadding, y = kPadding, rowHeight = 0;
    std::vector<bool> dropped(sprites_.size(), false);
    for (const size_t i : order) {
        Sprite& s = sprites_[i];
        // An image of at most kMaxSide always fits a fresh row, so one wrap is enough.
        if (x + s.width + kPadding > kAtlasWidth) {
            x = kPadding;
            y += rowHeight + kPadding;
            rowHeight = 0;
        }
        if (y + s.height + kPadding > kMaxAtlasHeight) {
            Log::Error("Sprites: the atlas is full; \"" + s.name + "\" draws as a plain colour");
            dropped[i] = true;
            // The walk goes on, because a later sprite is no taller and may still fit.
            continue;
        }
        s.atlasX = x;
        s.atlasY = y;
        x += s.width + kPadding;
        rowHeight = std::max(rowHeight, s.height);
    }
    atlasHeight_ = sprites_.empty() ? 0 : y + rowHeight + kPadding;
    // Closes the gaps left by dropped sprites and keeps manifest order. The flags go by the old
    // positions, so nothing may be removed before this pass.
    size_t kept = 0;
    for (size_t i = 0; i < sprites_.size(); ++i)
        if (!dropped[i]) {
            if (kept != i) sprites_[kept] = std::move(sprites_[i]);
            ++kept;
        }
    sprites_.resize(kept);
    // Half a texel inside the image on every side, so that filtering at its edges never reaches the
    // transparent padding (a stretched gradient would otherwise fade at its sides).
    for (Sprite& s : sprites_) {
        // An image 10 wide at x = 4 spans 4.5 to 13.5 in texels. For an image one pixel wide both
        // ends meet at its centre.
        s.uvMin = Vector2((static_cast<float>(s.atlasX) + 0.5f) / kAtlasWidth,
                          (static_cast<float>(s.atlasY) + 0.5f) / atlasHeight_);
        s.uvMax = Vector2((static_cast<float>(s.atlasX + s.width) - 0.5f) / kAtlasWidth,
                          (static_cast<float>(s.atlasY + s.height) - 0.5f) / atlasHeight_);
    }
}

int SpriteSheet::Find(std::string_view name) const {
    for (size_t i = 0; i < sprites_.size(); ++i)
        if (sprites_[i].name == name) return static_cast<int>(i);
    return -1;
}

int SpriteSheet::FindFor(std::string_view name, std::string_view user) const {
    // An empty name means that no sprite is wanted, so it gives -1 without a log line.
    if (name.empty()) return -1;
    const int index = Find(name);
    if (index < 0)
        Log::Error("UI: no sprite named \"" + std::string(name) + "\" on " + std::string(user) +
                   "; drawing its colour");
    return index;
}

// Takes the -1 of a failed Find as it is and answers null. The pointer holds only until the sheet
// is loaded again.
const Sprite* SpriteSheet::Get(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= sprites_.size()) return nullptr;
    return &sprites_[static_cast<size_t>(index)];
}

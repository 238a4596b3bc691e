// Fuzzes the sprite manifest: any text gives a sheet of the entries that are sound, laid out inside
// the atlas. Image files are read from the shipped data folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/log.h"
#include "platform/sprite_sheet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Log::SetSink([](LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    SpriteSheet sheet;
    sheet.Load(std::string_view(reinterpret_cast<const char*>(data), size), "ui/sprites/");
    for (const Sprite& s : sheet.sprites()) {
        if (s.atlasX < 0 || s.atlasY < 0 || s.atlasX + s.width > SpriteSheet::kAtlasWidth ||
            s.atlasY + s.height > sheet.atlasHeight())
            std::abort();  // a sprite outside the atlas would sample its neighbours
        (void)sheet.FindFor(s.name, "fuzz");
    }
    return 0;
}

#include "platform/sdl/sdl_data_source.h"

#include <SDL.h>

#include <memory>

namespace {
struct RwCloser {
    void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};
using RwFile = std::unique_ptr<SDL_RWops, RwCloser>;

// Data files are small (the largest is a sound clip); anything past this is not ours.
constexpr Sint64 kLargestFileBytes = 256 * 1024 * 1024;
}  // namespace

std::optional<std::string> SdlDataSource::Read(const std::string& path) const {
    const RwFile file(SDL_RWFromFile(path.c_str(), "rb"));
    if (!file) return std::nullopt;
    const Sint64 size = SDL_RWsize(file.get());
    if (size < 0 || size > kLargestFileBytes) return std::nullopt;
    std::string bytes(static_cast<size_t>(size), '\0');
    size_t done = 0;
    while (done < bytes.size()) {
        const size_t n = SDL_RWread(file.get(), bytes.data() + done, 1, bytes.size() - done);
        if (n == 0) return std::nullopt;  // a folder (fopen opens one on Linux), or a failing read
        done += n;
    }
    return bytes;
}

bool SdlDataSource::IsFile(const std::string& path) const {
    const RwFile file(SDL_RWFromFile(path.c_str(), "rb"));
    if (!file) return false;
    const Sint64 size = SDL_RWsize(file.get());
    if (size == 0) return true;
    // A folder opens on desktops too, but yields no byte.
    char first = 0;
    return size > 0 && size <= kLargestFileBytes && SDL_RWread(file.get(), &first, 1, 1) == 1;
}

/*
 * Copies SDL's folder strings into std::string and frees SDL's memory; a null answer becomes an
 * empty string.
 */
#include "platform/sdl/sdl_paths.h"

#include <SDL.h>

namespace SdlPaths {
std::string PrefPath() {
    char* p = SDL_GetPrefPath("", "Sidetrack");
    if (!p) return {};
    std::string path(p);
    SDL_free(p);
    // "/home/x/Sidetrack/" becomes "/home/x/Sidetrack", while BasePath keeps its slash.
    if (!path.empty() && path.back() == '/') path.pop_back();
    return path;
}

std::string BasePath() {
    char* p = SDL_GetBasePath();
    if (!p) return {};
    std::string path(p);
    SDL_free(p);
    return path;
}
}  // namespace SdlPaths

namespace SdlPaths {
void ShowError(const std::string& title, const std::string& message) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}
}  // namespace SdlPaths

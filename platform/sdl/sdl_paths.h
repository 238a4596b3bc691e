#pragma once
// Per-user folders the platform offers.
#include <string>

namespace SdlPaths {
// The per-user data folder for Sidetrack (created if missing), or "" when the platform has none.
std::string PrefPath();
// The folder of the running binary, with a trailing slash, or "".
std::string BasePath();
}  // namespace SdlPaths

namespace SdlPaths {
// A message box for errors the player must see (start-up failures); logged when no display is there.
void ShowError(const std::string& title, const std::string& message);
}  // namespace SdlPaths

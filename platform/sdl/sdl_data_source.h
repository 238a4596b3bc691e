#pragma once
// The game's data read through SDL_RWops: plain files on a desktop, the APK's assets on Android (where
// SDL_RWFromFile looks into the package for a relative path).
#include "platform/data_files.h"

class SdlDataSource final : public DataSource {
  public:
    [[nodiscard]] std::optional<std::string> Read(const std::string& path) const override;
    [[nodiscard]] bool IsFile(const std::string& path) const override;
};

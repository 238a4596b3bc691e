#pragma once
// The one way the game reads what it ships (everything under data/: scenes, catalogues, text, sprites,
// sounds, and the font when it is packed there). The bytes come from a source the application installs
// at start-up: the folder reader here, or SDL's (platform/sdl/sdl_data_source.h), which on Android reads
// the APK's assets, where no file path reaches. The player's own files (preferences, the profile) are
// not data: they go through FileIO. tools/checks/data_access keeps every other read of data out.
#include <memory>
#include <optional>
#include <string>

class DataSource {
  public:
    virtual ~DataSource() = default;
    // The whole file, or nothing when it is missing, a folder or unreadable.
    [[nodiscard]] virtual std::optional<std::string> Read(const std::string& path) const = 0;
    // A file (not a folder) that Read can open.
    [[nodiscard]] virtual bool IsFile(const std::string& path) const = 0;
};

// Reads files of a folder tree through the C++ library: what a desktop build or a test needs.
class FolderDataSource final : public DataSource {
  public:
    [[nodiscard]] std::optional<std::string> Read(const std::string& path) const override;
    [[nodiscard]] bool IsFile(const std::string& path) const override;
};

namespace DataFiles {
[[nodiscard]] std::optional<std::string> Read(const std::string& path);
[[nodiscard]] bool IsFile(const std::string& path);
// Every read goes to this source from now on; nullptr returns to the folder reader. Process-wide, like
// the data folder: installed before the first read, by the application or a test.
void SetSource(std::unique_ptr<DataSource> source);
}  // namespace DataFiles

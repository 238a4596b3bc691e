#pragma once
// Read-only text resources by path under data/ ("Text/english_locale"); the path names no extension, and
// the file may carry .txt or .json. Every read goes through the data source (platform/data_files.h).
#include <optional>
#include <string>
#include <string_view>

class Resources {
  public:
    // The data folder: set by the application (a flag, or the folder beside the binary), else the build's.
    static void SetDataDirectory(std::string directory);
    [[nodiscard]] static const std::string& DataDirectory();
    // Counts the changes of the data folder, so that what was read from it can tell it is stale cheaply.
    [[nodiscard]] static unsigned DataDirectoryGeneration();
    // The text of the resource, or nothing (and a logged error) when it is missing or unreadable.
    // Paths that climb out of the data folder are refused.
    [[nodiscard]] static std::optional<std::string> LoadText(std::string_view path);
    // The path of the resource as the data source knows it (extension found), or nothing.
    [[nodiscard]] static std::optional<std::string> ResolvePath(std::string_view path);
    // The bytes of a file under data/ named with its extension ("ui/sprites/coin.png"), or nothing, quietly:
    // the caller says what goes without it.
    [[nodiscard]] static std::optional<std::string> ReadBytes(std::string_view path);
};

// Whole-file reads and writes of the player's files (never of data/, which is read through Resources).
// Writes go through a temporary file in the same folder, flushed to disk and
// renamed over the target, so that a crash or power loss leaves the old file or the new one, never half.
namespace FileIO {
[[nodiscard]] std::optional<std::string> ReadAll(const std::string& path);
bool WriteAllAtomic(const std::string& path, std::string_view bytes);
[[nodiscard]] bool Exists(const std::string& path);
bool Delete(const std::string& path);
bool MakeDirectories(const std::string& path);
}  // namespace FileIO

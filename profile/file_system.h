#pragma once
// The file operations the save files need, behind an interface so that tests can put the profile on a
// file system that fails, truncates or keeps its files in memory. The disk is the default.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "profile/date_time.h"

class FileSystem {
  public:
    virtual ~FileSystem() = default;

    // Nothing for a missing or unreadable file and for one larger than `maxBytes`.
    [[nodiscard]] virtual std::optional<std::string> ReadAll(const std::string& path, size_t maxBytes) = 0;
    // Replaces the file's content as one step: through a temporary file in the same folder that is flushed
    // to disk, renamed over the target, then the folder flushed. False on any failure; the target then
    // holds its old content.
    virtual bool WriteAtomic(const std::string& path, std::string_view bytes) = 0;
    // The same, the file ending with `time` as its last-write time. The disk sets the time on the
    // temporary file before it is flushed, so the time reaches the device with the bytes.
    virtual bool WriteAtomicStamped(const std::string& path, std::string_view bytes, DateTime time) {
        return WriteAtomic(path, bytes) && SetLastWriteTimeUtc(path, time);
    }
    [[nodiscard]] virtual bool Exists(const std::string& path) = 0;
    [[nodiscard]] virtual bool DirectoryExists(const std::string& path) = 0;
    virtual bool Delete(const std::string& path) = 0;
    // Names (not paths) of the regular files in the folder.
    [[nodiscard]] virtual std::vector<std::string> ListFiles(const std::string& directory) = 0;
    [[nodiscard]] virtual std::optional<DateTime> GetLastWriteTimeUtc(const std::string& path) = 0;
    virtual bool SetLastWriteTimeUtc(const std::string& path, DateTime time) = 0;
    // The clock that write times are compared with.
    [[nodiscard]] virtual DateTime UtcNow() { return DateTime::UtcNow(); }

    // The file system in use: the disk unless a test has set another one (nullptr restores the disk).
    [[nodiscard]] static FileSystem& Current();
    static void SetCurrent(FileSystem* fileSystem);
};

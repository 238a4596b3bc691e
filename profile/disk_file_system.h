/*
 * Declares the disk implementation of FileSystem, which keeps no data of its own, so a call
 * depends only on its arguments and the disk.
 */
#pragma once
// The real file system (POSIX calls, so that writes can be flushed to the device).
#include "profile/file_system.h"

class DiskFileSystem final : public FileSystem {
  public:
    [[nodiscard]] std::optional<std::string> ReadAll(const std::string& path, size_t maxBytes) override;
    bool WriteAtomic(const std::string& path, std::string_view bytes) override;
    // Replaces the base version, which sets the time after the write, so that content and time
    // arrive in the same rename.
    bool WriteAtomicStamped(const std::string& path, std::string_view bytes, DateTime time) override;
    [[nodiscard]] bool Exists(const std::string& path) override;
    [[nodiscard]] bool DirectoryExists(const std::string& path) override;
    bool Delete(const std::string& path) override;
    [[nodiscard]] std::vector<std::string> ListFiles(const std::string& directory) override;
    [[nodiscard]] std::optional<DateTime> GetLastWriteTimeUtc(const std::string& path) override;
    bool SetLastWriteTimeUtc(const std::string& path, DateTime time) override;
};

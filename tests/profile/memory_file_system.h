#pragma once
// A file system kept in memory for the save-file tests: a settable clock stamps write times, and a byte
// budget makes it fail (a power loss: the write stops, nothing later happens) or truncate (a lying disk:
// later bytes are dropped but every call reports success) once the budget is spent.
#include <map>
#include <optional>
#include <string>

#include "profile/file_system.h"

class MemoryFileSystem final : public FileSystem {
  public:
    enum class FaultMode { None, FailAfterBudget, TruncateAfterBudget };
    struct File {
        std::string bytes;
        DateTime time;
    };

    std::map<std::string, File> files;
    DateTime now = *DateTime::FromCivil(2024, 3, 4, 17, 5, 9);
    FaultMode mode = FaultMode::None;
    size_t budget = 0;  // bytes that may still be written in a fault mode
    bool dead = false;  // after a power loss nothing more happens
    int writes = 0;

    // Each write advances the clock by a second, so saves have distinct write times.
    bool WriteAtomic(const std::string& path, std::string_view bytes) override {
        if (dead) return false;
        ++writes;
        std::string kept(bytes);
        if (mode != FaultMode::None && kept.size() > budget) {
            kept.resize(budget);
            budget = 0;
            if (mode == FaultMode::FailAfterBudget) {
                // The temporary file holds a torn prefix; the rename never happens.
                files[path + ".tmp"] = {kept, now};
                dead = true;
                return false;
            }
        } else if (mode != FaultMode::None) {
            budget -= kept.size();
        }
        now = now.AddSeconds(1);
        files[path] = {std::move(kept), now};
        return true;
    }
    std::optional<std::string> ReadAll(const std::string& path, size_t maxBytes) override {
        auto it = files.find(path);
        if (it == files.end() || it->second.bytes.size() > maxBytes) return std::nullopt;
        return it->second.bytes;
    }
    bool Exists(const std::string& path) override { return files.contains(path); }
    bool DirectoryExists(const std::string& path) override { return path == "/save"; }
    bool Delete(const std::string& path) override { return files.erase(path) > 0; }
    std::vector<std::string> ListFiles(const std::string& directory) override {
        std::vector<std::string> names;
        const std::string prefix = directory + "/";
        for (const auto& [path, file] : files)
            if (path.rfind(prefix, 0) == 0 && path.find('/', prefix.size()) == std::string::npos)
                names.push_back(path.substr(prefix.size()));
        return names;
    }
    std::optional<DateTime> GetLastWriteTimeUtc(const std::string& path) override {
        auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        return it->second.time;
    }
    bool SetLastWriteTimeUtc(const std::string& path, DateTime time) override {
        if (dead) return false;
        auto it = files.find(path);
        if (it == files.end()) return false;
        it->second.time = time;
        return true;
    }
    DateTime UtcNow() override { return now; }
};

// Puts a file system in place for one test's lifetime.
class ScopedFileSystem {
  public:
    explicit ScopedFileSystem(FileSystem& fs) { FileSystem::SetCurrent(&fs); }
    ~ScopedFileSystem() { FileSystem::SetCurrent(nullptr); }
    ScopedFileSystem(const ScopedFileSystem&) = delete;
    ScopedFileSystem& operator=(const ScopedFileSystem&) = delete;
};

#pragma once
// A file system kept in memory for the save-file tests: a settable clock stamps write times, and a byte
// budget makes it fail (a power loss: the write stops, nothing later happens) or truncate (a lying disk:
// later bytes are dropped but every call reports success) once the budget is spent. Folders standing
// where a file should be, a read-only or a full disk refuse writes and leave everything as it was; a
// hook sees every write before it happens (from the writer thread when saves run in the background).
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "profile/file_system.h"

class MemoryFileSystem final : public FileSystem {
  public:
    enum class FaultMode { None, FailAfterBudget, TruncateAfterBudget };
    struct File {
        std::string bytes;
        DateTime time;
        bool operator==(const File& other) const {
            return bytes == other.bytes && time.ticks() == other.time.ticks();
        }
    };

    std::map<std::string, File> files;
    DateTime now = *DateTime::FromCivil(2024, 3, 4, 17, 5, 9);
    FaultMode mode = FaultMode::None;
    size_t budget = 0;  // bytes that may still be written in a fault mode
    bool dead = false;  // after a power loss nothing more happens
    int writes = 0;
    std::set<std::string> folders;  // paths that are folders: a file cannot be renamed over them
    bool readOnly = false;
    bool full = false;
    std::function<void(const std::string& path)> beforeWrite;

    // Each write advances the clock by a second, so saves have distinct write times.
    bool WriteAtomic(const std::string& path, std::string_view bytes) override {
        if (beforeWrite) beforeWrite(path);
        if (dead || readOnly || full || folders.contains(path)) return false;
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
    bool DirectoryExists(const std::string& path) override {
        return path == "/save" || folders.contains(path);
    }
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
        if (dead || readOnly) return false;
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

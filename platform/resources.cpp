/*
 * Finds and reads resources below a changeable data folder, and reads and replaces whole files
 * elsewhere on disk. Resource calls go through ResolvePath, which turns a relative name into an
 * existing file, and then hand that path to DataFiles. The FileIO functions take paths as given
 * and work on the file system directly, reporting failure by their return value. The folder and
 * its change counter are shared by the whole process.
 */
#include "platform/resources.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/data_files.h"
#include "platform/log.h"

#ifndef SIDETRACK_DATA_DIR
#define SIDETRACK_DATA_DIR "data"
#endif

namespace {
std::string& DataDir() {
    // Process-wide, not session state: named on the command line (--assets) before any session.
    static std::string dir = SIDETRACK_DATA_DIR;
    return dir;
}
}  // namespace

namespace {
unsigned& Generation() {
    // Process-wide, not session state: caches of the data folder's files compare it with what they read.
    static unsigned generation = 0;
    return generation;
}
}  // namespace

void Resources::SetDataDirectory(std::string directory) {
    DataDir() = std::move(directory);
    // Counts every call, even one that names the same folder again, so caches comparing the number
    // will reload.
    ++Generation();
}
unsigned Resources::DataDirectoryGeneration() {
    return Generation();
}
const std::string& Resources::DataDirectory() {
    return DataDir();
}

std::optional<std::string> Resources::ResolvePath(std::string_view path) {
    const std::filesystem::path rel(path);
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    // With an empty data folder the path is used unprefixed, so an absolute one would leave the
    // data source.
    if (rel.is_absolute()) return std::nullopt;
    // An empty data folder is the root of the data source itself (an Android package's assets).
    const std::string base = DataDir().empty() ? std::string(path) : DataDir() + "/" + std::string(path);
    // The exact name wins, then .txt, then .json: "Text/a" finds "Text/a.txt" even if
    // "Text/a.json" exists too.
    for (const char* ext : {"", ".txt", ".json"}) {
        std::string candidate = base + ext;
        if (DataFiles::IsFile(candidate)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::ReadBytes(std::string_view path) {
    const auto file = ResolvePath(path);
    return file ? DataFiles::Read(*file) : std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = ResolvePath(path);
    if (!file) {
        Log::Error("Resource not found: '" + std::string(path) + "' under " + DataDir());
        return std::nullopt;
    }
    auto text = DataFiles::Read(*file);
    if (!text) Log::Error("Resource unreadable: " + *file);
    return text;
}

namespace FileIO {
std::optional<std::string> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    // Tests the input stream, not ss: inserting an empty file sets ss's fail bit, yet it should
    // read as an empty string.
    if (in.bad()) return std::nullopt;
    return ss.str();
}

bool WriteAllAtomic(const std::string& path, std::string_view bytes) {
    // Beside the target, so that the rename stays within one file system, where it can replace the
    // file in one step.
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Cannot write " + temp + ": " + std::strerror(errno));
        return false;
    }
    size_t written = 0;
    while (written < bytes.size()) {
        // A write may take fewer bytes than asked, so the loop carries on from where the last one
        // stopped.
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            // A signal interrupted the call before anything was written; the same range is tried
            // again.
            if (errno == EINTR) continue;
            Log::Error("Cannot write " + temp + ": " + std::strerror(errno));
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        written += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        Log::Error("Cannot flush " + temp + ": " + std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    // Comes after the flush, so the target's name never points at contents that have not reached
    // the disk.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        Log::Error("Cannot replace " + path + ": " + std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    const std::string dir = std::filesystem::path(path).parent_path().string();
    // Flushing the folder makes the rename itself durable. This is best effort: the new file is
    // already in place, so a failure here still returns true.
    const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    // With an error code nothing is thrown; a path that cannot be examined counts as absent.
    return std::filesystem::exists(path, ec);
}

bool Delete(const std::string& path) {
    std::error_code ec;
    // False also when there was nothing to delete, not just on failure.
    return std::filesystem::remove(path, ec);
}

bool MakeDirectories(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // Judged by the error, because create_directories returns false for a folder that already
    // exists, which counts as success here.
    return !ec;
}
}  // namespace FileIO

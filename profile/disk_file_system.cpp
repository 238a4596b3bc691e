/*
 * Carries out the file operations with POSIX calls and holds the pointer to the file system in
 * use. Both atomic writes go through Write, which fills a temporary file, stamps it if asked,
 * flushes it and renames it over the target. ToTimespec and GetLastWriteTimeUtc convert in
 * opposite directions between ticks from year 1 and the system's times from 1970. Failures come
 * back as false, nullopt or an empty list, without the cause.
 */
#include "profile/disk_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/session_state.h"

namespace {
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 in ticks from year 1

std::string DirectoryOf(const std::string& path) {
    const std::string dir = std::filesystem::path(path).parent_path().string();
    // A bare file name has no parent, and open would fail on an empty path, so the current folder
    // stands in.
    return dir.empty() ? "." : dir;
}

bool WriteFully(int fd, std::string_view bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write may take fewer bytes than asked for, so the loop goes on from the count reached so
        // far.
        written += static_cast<size_t>(n);
    }
    return true;
}

timespec ToTimespec(DateTime time) {
    const int64_t unixTicks = time.ticks() - kUnixEpochTicks;
    int64_t seconds = unixTicks / DateTime::kTicksPerSecond;
    int64_t rest = unixTicks % DateTime::kTicksPerSecond;
    // tv_nsec can't be negative, so a time before 1970 borrows a second: one tick before it gives
    // seconds 0 and rest -1, which become -1 s and 999,999,900 ns.
    if (rest < 0) {
        rest += DateTime::kTicksPerSecond;
        --seconds;
    }
    return {static_cast<time_t>(seconds), static_cast<long>(rest * 100)};
}

// Temporary file, its bytes (and write time) flushed to the device, renamed over the target, then the
// folder flushed so that the rename itself survives a power loss.
bool Write(const std::string& path, std::string_view bytes, const timespec* lastWrite) {
    // The name is fixed for each target: a leftover is truncated and reused, and two writes to one
    // path must not overlap.
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = WriteFully(fd, bytes);
    if (ok && lastWrite) {
        const timespec times[2] = {{0, UTIME_OMIT}, *lastWrite};
        ok = ::futimens(fd, times) == 0;
    }
    ok = ok && ::fsync(fd) == 0;
    // close comes first in the condition, so the descriptor is released whatever happened before;
    // rename runs only when every earlier step succeeded.
    if (::close(fd) != 0 || !ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    // The target already has its new content here, so a folder that can't be opened or flushed
    // doesn't change the result.
    const int dfd = ::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

// Never destroyed: a save still being written while the process's statics go away must find it.
DiskFileSystem& Disk() {
    static DiskFileSystem* const disk = new DiskFileSystem;
    return *disk;
}
SessionStatic<FileSystem*> g_current = nullptr;
}  // namespace

FileSystem& FileSystem::Current() {
    return g_current ? *g_current : Disk();
}
// The pointer is kept but not owned: the object must stay alive until another one or nullptr is
// set.
void FileSystem::SetCurrent(FileSystem* fileSystem) {
    g_current = fileSystem;
}

std::optional<std::string> DiskFileSystem::ReadAll(const std::string& path, size_t maxBytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || static_cast<uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return std::nullopt;
    }
    std::string out;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        // The size is checked again while reading, since the file may grow after fstat.
        if (out.size() + static_cast<size_t>(n) > maxBytes) {
            ::close(fd);
            return std::nullopt;
        }
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

bool DiskFileSystem::WriteAtomic(const std::string& path, std::string_view bytes) {
    return Write(path, bytes, nullptr);
}

bool DiskFileSystem::WriteAtomicStamped(const std::string& path, std::string_view bytes, DateTime time) {
    const timespec stamp = ToTimespec(time);
    return Write(path, bytes, &stamp);
}

bool DiskFileSystem::Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool DiskFileSystem::DirectoryExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.empty() ? "." : path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool DiskFileSystem::Delete(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

std::vector<std::string> DiskFileSystem::ListFiles(const std::string& directory) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
    if (!dir) return names;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st {};
        // stat follows symbolic links, so a link to a regular file is listed; an entry that has
        // vanished since readdir is passed over.
        if (::stat((directory + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

std::optional<DateTime> DiskFileSystem::GetLastWriteTimeUtc(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return DateTime::FromTicks(kUnixEpochTicks +
                               static_cast<int64_t>(st.st_mtim.tv_sec) * DateTime::kTicksPerSecond +
                               st.st_mtim.tv_nsec / 100);
}

bool DiskFileSystem::SetLastWriteTimeUtc(const std::string& path, DateTime time) {
    // UTIME_OMIT leaves the access time as it is. Unlike in WriteAtomicStamped, nothing is flushed
    // here.
    const timespec times[2] = {{0, UTIME_OMIT}, ToTimespec(time)};
    return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

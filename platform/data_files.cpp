/*
 * Sends data reads through one process-wide, replaceable source, which reads plain folders until
 * SetSource installs another.
 */
#include "platform/data_files.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
std::unique_ptr<DataSource>& Installed() {
    // Process-wide, not session state: the backend of the data folder, chosen at start-up.
    static std::unique_ptr<DataSource> source = std::make_unique<FolderDataSource>();
    return source;
}
}  // namespace

std::optional<std::string> FolderDataSource::Read(const std::string& path) const {
    // Folders are turned away first, because on some platforms opening one as a stream succeeds.
    if (!IsFile(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

bool FolderDataSource::IsFile(const std::string& path) const {
    std::error_code ec;
    // The error_code overload makes a failed query answer false instead of throwing.
    return std::filesystem::is_regular_file(path, ec);
}

namespace DataFiles {
std::optional<std::string> Read(const std::string& path) {
    return Installed()->Read(path);
}

bool IsFile(const std::string& path) {
    return Installed()->IsFile(path);
}

void SetSource(std::unique_ptr<DataSource> source) {
    // The previous source is destroyed here.
    Installed() = source ? std::move(source) : std::make_unique<FolderDataSource>();
}
}  // namespace DataFiles

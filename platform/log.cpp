#include "platform/log.h"

#include <cstdio>
#include <cstdlib>

namespace {
Log::Sink& CurrentSink() {
    // Process-wide, not session state: a test harness installs its sink for the whole process.
    static Log::Sink sink;
    return sink;
}
LogLevel& MinimumLevel() {
    // Process-wide, not session state: chosen on the command line (or by a test harness) before any session.
    static LogLevel level = LogLevel::Info;
    return level;
}
// The repository root as the compiler names it, found from this file's own place.
std::string_view SourceRoot() {
    constexpr std::string_view self = "platform/log.cpp";
    const std::string_view file = std::source_location::current().file_name();
    return file.ends_with(self) ? file.substr(0, file.size() - self.size()) : std::string_view{};
}
}  // namespace

std::string Log::Place(const std::source_location& where) {
    std::string_view file = where.file_name();
    if (const std::string_view root = SourceRoot(); !root.empty() && file.starts_with(root))
        file.remove_prefix(root.size());
    return std::string(file) + ":" + std::to_string(where.line());
}

void Log::WriteAt(LogLevel level, std::string_view message, std::source_location where) {
    std::string line(message);
    line += " (" + Place(where) + ")";
    Write(level, line);
}

void CheckFailed(const char* condition, std::source_location where) {
    // Straight to stderr as well: a test's sink may not print, and the process ends here.
    std::fprintf(stderr, "[error] check failed: %s (%s)\n", condition, Log::Place(where).c_str());
    std::fflush(stderr);
    std::abort();
}

void Log::Write(LogLevel level, std::string_view message) {
    if (auto& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    if (level < MinimumLevel()) return;
    const char* prefix = level == LogLevel::Error ? "error" : level == LogLevel::Warning ? "warning" : "info";
    std::fprintf(stderr, "[%s] %.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::SetMinimumLevel(LogLevel level) {
    MinimumLevel() = level;
}

LogCapture::LogCapture() {
    previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
        // Info and warnings stay quiet here; an error still reaches whoever judges errors.
        if (level == LogLevel::Error && previous_) previous_(level, text);
    });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(previous_));
}

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& line : lines_)
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& line : lines_) n += line.level == level;
    return n;
}

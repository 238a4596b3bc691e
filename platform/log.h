#pragma once
// The engine log: info, warning and error lines to stderr, or to a sink that tests capture.
// Warnings and errors carry the place that wrote them, "message (core/game.cpp:123)", so that a line in a
// player's log leads straight to the code.
#include <functional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Warning, Error };

class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message,
                        std::source_location where = std::source_location::current()) {
        WriteAt(LogLevel::Warning, message, where);
    }
    static void Error(std::string_view message,
                      std::source_location where = std::source_location::current()) {
        WriteAt(LogLevel::Error, message, where);
    }
    static void Write(LogLevel level, std::string_view message);
    // Writes the message with its place appended.
    static void WriteAt(LogLevel level, std::string_view message, std::source_location where);
    // Replaces the sink; an empty sink restores stderr. Returns the previous sink.
    static Sink SetSink(Sink sink);
    // Below this level nothing is written (the headless game keeps info lines quiet).
    static void SetMinimumLevel(LogLevel level);
    // The place as written in log lines: the source path from the repository root, and the line.
    [[nodiscard]] static std::string Place(const std::source_location& where);
};

// Logs an error at the caller's place and returns `fallback`, for a guard that meets a missing scene object
// or broken data: `if (!track) return LogFail("Track not found");`. Without a fallback it returns nothing,
// which a void function may return.
inline void LogFail(std::string_view message, std::source_location where = std::source_location::current()) {
    Log::Error(message, where);
}
template <typename T>
[[nodiscard]] T LogFail(std::string_view message, T fallback,
                        std::source_location where = std::source_location::current()) {
    Log::Error(message, where);
    return fallback;
}

// A programmer error: the condition can only fail through a fault in the code, never through data or input.
// Checked in every build (the game and its tests are built with NDEBUG, where assert checks nothing): a
// broken invariant stops at once with its place instead of running on into undefined behaviour.
#define SIDETRACK_CHECK(condition) \
    ((condition) ? static_cast<void>(0) : ::CheckFailed(#condition, std::source_location::current()))
[[noreturn]] void CheckFailed(const char* condition, std::source_location where);

// Captures every log line while it lives (tests assert on the quoted messages). Error lines also go on to
// the sink it replaced, so that an error the test did not expect is still seen by the test runner.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    struct Line {
        LogLevel level;
        std::string text;
    };
    [[nodiscard]] const std::vector<Line>& Lines() const { return lines_; }
    [[nodiscard]] bool Contains(std::string_view text) const;
    [[nodiscard]] int Count(LogLevel level) const;
    void Clear() { lines_.clear(); }

  private:
    std::vector<Line> lines_;
    Log::Sink previous_;
};

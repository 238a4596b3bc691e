#pragma once
// The engine log: info, warning and error lines to stderr, or to a sink that tests capture.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Warning, Error };

class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);
    // Replaces the sink; an empty sink restores stderr. Returns the previous sink.
    static Sink SetSink(Sink sink);
    // Below this level nothing is written (the headless game keeps info lines quiet).
    static void SetMinimumLevel(LogLevel level);
};

// Captures every log line while it lives (tests assert on the quoted messages).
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

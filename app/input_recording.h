#pragma once
// Recorded play: the raw input events of a session with the frame each arrived on. A headless replay of
// a recording with the same seed reproduces the session's run.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input.h"

class InputRecording {
  public:
    struct Entry {
        int64_t frame;
        InputEvent event;
    };
    // Takes the events fed since the last BeginFrame, as arriving on frame.
    void Capture(int64_t frame);
    // Feeds the events recorded for frame, in their order.
    void Replay(int64_t frame);
    bool Save(const std::string& path) const;
    // False, with a logged error naming the line, for a file that is not a recording.
    bool Load(const std::string& path);
    // The same for a recording's text; `name` stands for the file in the log.
    bool LoadFromText(std::string_view text, const std::string& name);
    [[nodiscard]] const std::vector<Entry>& entries() const { return entries_; }

  private:
    std::vector<Entry> entries_;
    size_t replayCursor_ = 0;
};

#pragma once
// Recorded play: the raw input events of a session with the frame each arrived on. A headless replay of
// a recording with the same seed reproduces the session's run.
#include <cstdint>
#include <string>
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
    [[nodiscard]] const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
    size_t replayCursor_ = 0;
};

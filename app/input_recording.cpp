/*
 * Keeps input events with their frame numbers and moves them between memory and a text of one
 * event per line under a fixed header. Capture appends live events and Save writes them out; Load
 * reads a file and hands its text to LoadFromText, which checks each event line through ParseEvent
 * before storing it. Replay feeds stored events back through a cursor that moves forward until a
 * load resets it, so frames must be asked for in rising order.
 */
#include "app/input_recording.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/log.h"
#include "platform/resources.h"

namespace {
constexpr std::string_view kHeader = "sidetrack-input 1";

// The next field of a line separated by spaces, read whole as a T; false when it is missing, is not a T
// or does not fit one (sscanf would overflow silently there).
template <typename T>
bool NextField(std::string_view& line, T& out) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    size_t end = 0;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    if (end == 0) return false;
    const auto [stop, ec] = std::from_chars(line.data(), line.data() + end, out);
    // from_chars stops at the first character it cannot use, so 12ab would read as 12; requiring
    // it to stop at the field's end refuses that.
    if (ec != std::errc() || stop != line.data() + end) return false;
    line.remove_prefix(end);
    return true;
}

bool ParseEvent(std::string_view line, int64_t lastFrame, int64_t& frame, InputEvent& event) {
    int type = 0, id = 0, pressed = 0;
    float x = 0, y = 0;
    if (!NextField(line, frame) || !NextField(line, type) || !NextField(line, id) || !NextField(line, x) ||
        !NextField(line, y) || !NextField(line, pressed))
        return false;
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t' || line.front() == '\r'))
        line.remove_prefix(1);
    // A frame may equal the previous one, since several events can share it, but may not go back,
    // because Replay would skip the earlier entry. from_chars accepts inf and nan, hence the
    // finite checks.
    if (!line.empty() || frame < lastFrame || type < 0 || type > static_cast<int>(InputEvent::Type::Key) ||
        !std::isfinite(x) || !std::isfinite(y) || (pressed != 0 && pressed != 1))
        return false;
    const auto kind = static_cast<InputEvent::Type>(type);
    if (kind == InputEvent::Type::Key && (id <= 0 || id >= static_cast<int>(Key::Count))) return false;
    event = InputEvent{kind, id, Vector2(x, y), pressed != 0};
    return true;
}
}  // namespace

void InputRecording::Capture(int64_t frame) {
    for (int i = 0; i < Input::pendingEventCount(); ++i) entries_.push_back({frame, Input::PendingEvent(i)});
}

void InputRecording::Replay(int64_t frame) {
    while (replayCursor_ < entries_.size() && entries_[replayCursor_].frame < frame) ++replayCursor_;
    // With entries at frames 3, 5 and 5, Replay(5) passes over the 3, feeds both 5s in stored
    // order and leaves the cursor after them.
    while (replayCursor_ < entries_.size() && entries_[replayCursor_].frame == frame)
        Input::Feed(entries_[replayCursor_++].event);
}

bool InputRecording::Save(const std::string& path) const {
    std::string text = std::string(kHeader) + "\n";
    char line[128];
    for (const auto& e : entries_) {
        std::snprintf(line, sizeof line, "%lld %d %d %.3f %.3f %d\n", static_cast<long long>(e.frame),
                      static_cast<int>(e.event.type), e.event.id, e.event.position.x, e.event.position.y,
                      e.event.pressed ? 1 : 0);
        text += line;
    }
    return FileIO::WriteAllAtomic(path, text);
}

bool InputRecording::Load(const std::string& path) {
    entries_.clear();
    replayCursor_ = 0;
    auto text = FileIO::ReadAll(path);
    if (!text) {
        Log::Error("Input recording '" + path + "' cannot be read");
        return false;
    }
    return LoadFromText(*text, path);
}

bool InputRecording::LoadFromText(std::string_view text, const std::string& name) {
    entries_.clear();
    replayCursor_ = 0;
    size_t at = 0;
    // After the last line, at lies beyond the text, so a closing newline gives no extra empty
    // line.
    auto nextLine = [&](std::string_view& line) {
        if (at >= text.size()) return false;
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        line = text.substr(at, end - at);
        at = end + 1;
        return true;
    };
    std::string_view line;
    if (!nextLine(line) || (line != kHeader && line != std::string(kHeader) + "\r")) {
        Log::Error("Input recording '" + name + "' does not start with '" + std::string(kHeader) + "'");
        return false;
    }
    int lineNumber = 1;
    int64_t lastFrame = 0;
    while (nextLine(line)) {
        ++lineNumber;
        if (line.empty() || line == "\r") continue;
        int64_t frame = 0;
        InputEvent event;
        if (!ParseEvent(line, lastFrame, frame, event)) {
            Log::Error("Input recording '" + name + "' line " + std::to_string(lineNumber) +
                       " is not an event: " + std::string(line.substr(0, 120)));
            // Drops the events already accepted, so a failed load leaves an empty recording
            // instead of part of one.
            entries_.clear();
            return false;
        }
        lastFrame = frame;
        entries_.push_back({frame, event});
    }
    return true;
}

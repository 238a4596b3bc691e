#include "app/input_recording.h"

#include <cstdio>
#include <sstream>

#include "platform/log.h"
#include "platform/resources.h"

namespace {
constexpr const char* kHeader = "sidetrack-input 1";
}

void InputRecording::Capture(int64_t frame) {
    for (int i = 0; i < Input::pendingEventCount(); ++i) entries_.push_back({frame, Input::PendingEvent(i)});
}

void InputRecording::Replay(int64_t frame) {
    while (replayCursor_ < entries_.size() && entries_[replayCursor_].frame < frame) ++replayCursor_;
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
    std::istringstream in(*text);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) {
        Log::Error("Input recording '" + path + "' does not start with '" + kHeader + "'");
        return false;
    }
    int lineNumber = 1;
    int64_t lastFrame = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (line.empty()) continue;
        long long frame = 0;
        int type = 0, id = 0, pressed = 0;
        float x = 0, y = 0;
        if (std::sscanf(line.c_str(), "%lld %d %d %f %f %d", &frame, &type, &id, &x, &y, &pressed) != 6 ||
            frame < lastFrame || type < 0 || type > static_cast<int>(InputEvent::Type::Key) ||
            (type == static_cast<int>(InputEvent::Type::Key) && (id <= 0 || id >= static_cast<int>(Key::Count)))) {
            Log::Error("Input recording '" + path + "' line " + std::to_string(lineNumber) + " is not an event: " + line);
            entries_.clear();
            return false;
        }
        lastFrame = frame;
        entries_.push_back({frame, InputEvent{static_cast<InputEvent::Type>(type), id, Vector2(x, y), pressed != 0}});
    }
    return true;
}

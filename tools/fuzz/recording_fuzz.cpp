// Fuzzes the input recording reader and the replay of what it accepts into the input layer.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/input_recording.h"
#include "platform/input.h"
#include "platform/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Log::SetSink([](LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    InputRecording recording;
    if (!recording.LoadFromText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.rec"))
        return 0;
    Input::Reset();
    // Every frame that has events, each followed by the frame boundary that turns them into touches.
    for (const auto& entry : recording.entries()) {
        recording.Replay(entry.frame);
        Input::BeginFrame();
        for (int i = 0; i < Input::touchCount(); ++i) (void)Input::GetTouch(i);
        (void)Input::GetMouseButtonDown(0);
        (void)Input::GetKeyDown(Key::Escape);
    }
    Input::Reset();
    return 0;
}

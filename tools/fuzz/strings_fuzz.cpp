// Fuzzes the language file reader: a text loads, or is refused with StringsLoadError, nothing else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/strings.h"
#include "platform/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Log::SetSink([](LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    try {
        Strings::LoadFromText("fuzz", std::string_view(reinterpret_cast<const char*>(data), size),
                              "Text/fuzz_locale");
    } catch (const StringsLoadError&) {
    }
    // What was read before a refusal stays readable.
    (void)Strings::Get("FRONT_UI_TASKS");
    (void)Strings::Format(LanguageKey::POPUP_RATING_BIG_LABEL, "7");
    return 0;
}

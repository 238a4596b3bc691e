// Fuzzes the preferences file: any text gives each key's value or the default, with no crash and no
// undefined conversion.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/json_reader.h"
#include "platform/log.h"
#include "platform/prefs.h"

// Loads the input as the preferences text, then asks for a few fixed keys and for each key the
// input itself holds, through the typed getters with a default.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Log::SetSink([](LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    PlayerPrefs::ReloadFromText(text);
    for (const char* key :
         {"OPTION_SOUND", "OPTION_REMINDER_WITH_DEFAULT_OFF", "SetShouldShowPopupToFalse"}) {
        (void)PlayerPrefs::HasKey(key);
        (void)PlayerPrefs::GetInt(key, 1);
        (void)PlayerPrefs::GetFloat(key, 1.0f);
        (void)PlayerPrefs::GetString(key, "x");
    }
    const JsonReader::Result read = JsonReader::Parse(text);
    // Random text seldom spells the fixed keys, so its own keys are asked for as well, each as all
    // three types whatever its value is. Only an object has keys to walk.
    if (read.ok() && read.value.is_object())
        for (const auto& [key, value] : read.value.items()) {
            (void)PlayerPrefs::GetInt(key, 1);
            (void)PlayerPrefs::GetFloat(key, 1.0f);
            (void)PlayerPrefs::GetString(key, "x");
        }
    return 0;
}

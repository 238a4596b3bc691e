/*
 * Holds the preferences as one JSON object in memory, filled on first access and saved whole by
 * each setter and by DeleteKey(). Getters and setters reach it through Values(), which loads the
 * file while the loaded flag is down; Take() parses the text for that load and for
 * ReloadFromText(). GetInt() and GetFloat() log a stored value that does not fit and return the
 * caller's default, leaving the store as it was.
 */
#include "platform/prefs.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/application.h"
#include "platform/json_reader.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/session_state.h"

namespace {
using Json = nlohmann::ordered_json;
struct Store {
    Json values = Json::object();
    bool loaded = false;
};
Store& TheStore() {
    static SessionStatic<Store> store;
    return store;
}
std::string FilePath() {
    return Application::persistentDataPath() + "/prefs.json";
}

// The loaded flag goes up before parsing, so text that fails leaves an empty store that counts as
// read: the error is logged once, not at each access.
void Take(Store& s, std::string_view text) {
    s.loaded = true;
    s.values = Json::object();
    JsonReader::Result parsed = JsonReader::Parse(text);
    if (parsed.ok() && parsed.value.is_object())
        s.values = std::move(parsed.value);
    else
        Log::Error("Preferences file " + FilePath() + " is not a JSON object" +
                   (parsed.ok() ? "" : " (" + parsed.error + ")") + "; starting with defaults");
}

Json& Values() {
    Store& s = TheStore();
    if (!s.loaded) {
        // Set even when no text comes back, so a missing file is not looked for again until
        // Reload().
        s.loaded = true;
        s.values = Json::object();
        if (auto text = FileIO::ReadAll(FilePath())) Take(s, *text);
    }
    return s.values;
}
// A stored value that cannot be read as asked: the caller's default stands.
template <typename T>
T Rejected(std::string_view key, const Json& value, const char* expected, T fallback) {
    const std::string shown =
        value.is_primitive() ? value.dump().substr(0, 64) : std::string(value.type_name());
    Log::Error("Preference '" + std::string(key) + "' holds " + shown + ", not " + expected +
               "; using the default");
    return fallback;
}
}  // namespace

bool PlayerPrefs::HasKey(std::string_view key) {
    return Values().contains(std::string(key));
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
    const Json& v = Values();
    auto it = v.find(std::string(key));
    if (it == v.end()) return std::string(fallback);
    if (it->is_string()) return it->get<std::string>();
    // Other types come back as their JSON text: the number 5 as "5", true as "true".
    return it->dump();
}

int PlayerPrefs::GetInt(std::string_view key, int fallback) {
    const Json& v = Values();
    auto it = v.find(std::string(key));
    if (it == v.end()) return fallback;
    constexpr const char* kExpected = "a whole number of 32 bits";
    // Must come before the signed test, which unsigned numbers also pass: 18446744073709551615
    // read as long long would turn into -1 and be accepted.
    if (it->is_number_unsigned()) {
        const auto n = it->get<unsigned long long>();
        if (n > static_cast<unsigned long long>(std::numeric_limits<int>::max()))
            return Rejected(key, *it, kExpected, fallback);
        return static_cast<int>(n);
    }
    if (it->is_number_integer()) {
        const auto n = it->get<long long>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            return Rejected(key, *it, kExpected, fallback);
        return static_cast<int>(n);
    }
    if (it->is_number_float()) {
        // A whole number written with a point (1.0) is still the number.
        const double d = it->get<double>();
        // The range is checked before the cast, since converting a double that int cannot hold is
        // undefined. 2.5 and 3e9 both fall through to Rejected().
        if (std::isfinite(d) && d == std::floor(d) && d >= std::numeric_limits<int>::min() &&
            d <= std::numeric_limits<int>::max())
            return static_cast<int>(d);
    }
    return Rejected(key, *it, kExpected, fallback);
}

float PlayerPrefs::GetFloat(std::string_view key, float fallback) {
    const Json& v = Values();
    auto it = v.find(std::string(key));
    if (it == v.end()) return fallback;
    if (it->is_number()) {
        const double d = it->get<double>();
        // Tested as a double first: 1e39 is finite there but too large for a float.
        if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max())
            return static_cast<float>(d);
    }
    return Rejected(key, *it, "a finite number", fallback);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Values()[std::string(key)] = std::string(value);
    Save();
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
    Values()[std::string(key)] = value;
    Save();
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    // Stored widened to double: 0.1f is saved as 0.10000000149011612, and GetFloat() narrows it
    // back to the same float.
    Values()[std::string(key)] = value;
    Save();
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    Values().erase(std::string(key));
    Save();
}

void PlayerPrefs::Save() {
    FileIO::MakeDirectories(Application::persistentDataPath());
    // Texts that are not valid UTF-8 are written with replacement characters rather than failing.
    FileIO::WriteAllAtomic(FilePath(),
                           Values().dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void PlayerPrefs::Reload() {
    TheStore().loaded = false;
}

void PlayerPrefs::ReloadFromText(std::string_view text) {
    // The store now counts as loaded, so the file is not read until Reload(); a later setter saves
    // these values over it.
    Take(TheStore(), text);
}

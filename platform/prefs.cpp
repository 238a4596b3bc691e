#include "platform/prefs.h"

#include <nlohmann/json.hpp>

#include "platform/application.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace {
using Json = nlohmann::ordered_json;
struct Store {
    Json values = Json::object();
    bool loaded = false;
};
Store& TheStore() {
    static Store store;
    return store;
}
std::string FilePath() { return Application::persistentDataPath() + "/prefs.json"; }

Json& Values() {
    Store& s = TheStore();
    if (!s.loaded) {
        s.loaded = true;
        s.values = Json::object();
        if (auto text = FileIO::ReadAll(FilePath())) {
            Json parsed = Json::parse(*text, nullptr, false);
            if (parsed.is_object())
                s.values = std::move(parsed);
            else
                Log::Error("Preferences file " + FilePath() + " is not a JSON object; starting with defaults");
        }
    }
    return s.values;
}
}  // namespace

bool PlayerPrefs::HasKey(std::string_view key) { return Values().contains(std::string(key)); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
    const Json& v = Values();
    auto it = v.find(std::string(key));
    if (it == v.end()) return std::string(fallback);
    if (it->is_string()) return it->get<std::string>();
    return it->dump();
}

int PlayerPrefs::GetInt(std::string_view key, int fallback) {
    const Json& v = Values();
    auto it = v.find(std::string(key));
    if (it == v.end() || !it->is_number()) return fallback;
    return it->get<int>();
}

float PlayerPrefs::GetFloat(std::string_view key, float fallback) {
    const Json& v = Values();
    auto it = v.find(std::string(key));
    if (it == v.end() || !it->is_number()) return fallback;
    return it->get<float>();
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
    FileIO::WriteAllAtomic(FilePath(), Values().dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void PlayerPrefs::Reload() { TheStore().loaded = false; }

#pragma once
// The key-value preferences store, kept as "prefs.json" in the persistent data directory. Every change
// is written at once through an atomic replace, so a killed process keeps what it had set.
#include <string>
#include <string_view>

class PlayerPrefs {
  public:
    [[nodiscard]] static bool HasKey(std::string_view key);
    [[nodiscard]] static std::string GetString(std::string_view key, std::string_view fallback = "");
    [[nodiscard]] static int GetInt(std::string_view key, int fallback = 0);
    [[nodiscard]] static float GetFloat(std::string_view key, float fallback = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void DeleteKey(std::string_view key);
    static void Save();
    // Forgets what is in memory; the next access reads the file again (a new data directory, tests).
    static void Reload();
    // Forgets what is in memory and reads `text` as if it were the file (fuzzing, tests); nothing is written.
    static void ReloadFromText(std::string_view text);
};

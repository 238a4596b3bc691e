#pragma once
// The text table (this file, core/language_key.*, core/language_keys.def, core/string_utility.*) is its
// own layer inside core/, below the catalogues that name its keys: it may include platform/ only.
//
// The localized text table: every text the player sees, looked up by its LanguageKey, loaded from the
// language file "Text/<language>_locale".
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/language_key.h"
#include "platform/session_state.h"

// A language file that cannot be loaded. what() is the message for the log and the player: "Strings.Load:
// String set for NULL", "Strings.Load: String not set for <KEY>", or a missing file or unknown key.
class StringsLoadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Strings {
  public:
    static constexpr std::string_view LOCALE_FILES_FOLDER = "Text";
    static constexpr std::string_view LOCALE_FILES_MANDATORY_ENDING = "_locale";
    static constexpr std::string_view kDefaultLanguage = "english";

    // The language loaded last (also after a failed load); nothing before the first load.
    [[nodiscard]] static const std::optional<std::string>& Language() { return language; }
    // Loads `lang` unless it already is the current language.
    static void SetLanguage(std::string_view lang);
    // Records `lang` as current, clears the table and fills it from the language file. Throws
    // StringsLoadError; the entries read before the failure stay.
    static void Load(std::string_view lang);
    // The same with the language file's text given; `path` stands for the file in the messages.
    static void LoadFromText(std::string_view lang, std::string_view text, std::string_view path);

    // The text of `key`; empty for NULL. Before any load, logs a warning and loads the default language
    // first (which may throw). A value outside the enumeration throws std::out_of_range.
    [[nodiscard]] static const std::string& Get(LanguageKey key);
    // The text of `key` with its "{0}" placeholder (the first one) filled with `value`.
    [[nodiscard]] static std::string Format(LanguageKey key, std::string_view value);
    // The text of the key named `keyString` in any letter case; empty for an empty or unknown name.
    [[nodiscard]] static const std::string& Get(std::string_view keyString);
    // False only for a name that is not a key; an empty name is a lookup that yields nothing, so true.
    [[nodiscard]] static bool Exists(std::string_view keyString);

    // One slot per LanguageKey value; nullopt where the loaded file gave no text.
    [[nodiscard]] static const std::vector<std::optional<std::string>>& Values() { return values; }

    // Forgets the loaded language (tests).
    static void Reset();

  private:
    static inline SessionStatic<std::optional<std::string>> language;
    static inline SessionStatic<std::vector<std::optional<std::string>>> values =
        std::vector<std::optional<std::string>>(kLanguageKeyCount);
};

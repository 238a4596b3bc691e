/*
 * Fills a table of texts from a language file and answers lookups by key or key name. A load
 * records the language, empties the table, stores entry after entry, and then checks that the
 * table is complete. Lookups by enumeration value load the default language if none was recorded,
 * and lookups by name go through the same path once the name is parsed.
 */
#include "core/strings.h"

#include "core/string_utility.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace {
// Lookups return references, so the empty result needs an object that outlives the call.
const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}
}  // namespace

void Strings::SetLanguage(std::string_view lang) {
    if (language && *language == lang) return;
    Load(lang);
}

void Strings::Load(std::string_view lang) {
    const std::string path = std::string(LOCALE_FILES_FOLDER) + "/" + std::string(lang) +
                             std::string(LOCALE_FILES_MANDATORY_ENDING);
    const std::optional<std::string> text = Resources::LoadText(path);
    if (!text) {
        // Recorded even though the load fails: later lookups then see a current language and
        // return empty texts instead of loading the default one.
        language = std::string(lang);
        values.assign(kLanguageKeyCount, std::nullopt);
        throw StringsLoadError("Strings.Load: Language file not found: " + path);
    }
    LoadFromText(lang, *text, path);
}

void Strings::LoadFromText(std::string_view lang, std::string_view text, std::string_view path) {
    language = std::string(lang);
    values.assign(kLanguageKeyCount, std::nullopt);

    std::optional<std::string> key;
    std::optional<std::string> value;
    int index = 0;
    while (index >= 0 && index < static_cast<int>(text.size())) {
        index = StringUtility::GetNextKeyValuePair(text, index, key, value);
        // Whatever remains without a complete entry is ignored here; a key lost that way is caught
        // by the completeness check below.
        if (index < 0) break;
        const std::optional<LanguageKey> parsed = ParseLanguageKey(*key);
        if (!parsed)
            throw StringsLoadError("Strings.Load: Unknown key '" + key->substr(0, 80) + "' in " +
                                   std::string(path));
        // A key that appears twice keeps its last text. An entry with nothing after its bracket
        // stores an empty string, which counts as set.
        values[static_cast<int>(*parsed)] = std::move(*value);
    }

    // Slot 0 belongs to the NULL key and must stay unset, which is why the next loop starts at 1.
    if (values[0])
        throw StringsLoadError("Strings.Load: String set for " +
                               std::string(LanguageKeyName(LanguageKey::NULL_KEY)));
    for (int i = 1; i < kLanguageKeyCount; ++i) {
        if (!values[i])
            throw StringsLoadError("Strings.Load: String not set for " +
                                   std::string(LanguageKeyName(static_cast<LanguageKey>(i))));
    }
}

std::string Strings::Format(LanguageKey key, std::string_view value) {
    std::string text = Get(key);
    // The text is a copy, so the table keeps its placeholder. "Run {0} m" with "500" gives "Run
    // 500 m", and a text without a placeholder comes back unchanged.
    if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

const std::string& Strings::Get(LanguageKey key) {
    const int index = static_cast<int>(key);
    if (index < 0 || index >= kLanguageKeyCount)
        throw std::out_of_range("Strings.Get: key value " + std::to_string(index) + " is not a LanguageKey");
    if (!language) {
        Log::Warning("Strings not loaded. Loading default language. Tried to get string: " +
                     std::string(LanguageKeyName(key)));
        Load(kDefaultLanguage);
    }
    const std::optional<std::string>& text = values[index];
    return text ? *text : EmptyText();
}

const std::string& Strings::Get(std::string_view keyString) {
    if (keyString.empty()) return EmptyText();
    const std::optional<LanguageKey> key = ParseLanguageKey(keyString);
    if (!key) return EmptyText();
    return Get(*key);
}

bool Strings::Exists(std::string_view keyString) {
    return keyString.empty() || ParseLanguageKey(keyString).has_value();
}

void Strings::Reset() {
    language.reset();
    values.assign(kLanguageKeyCount, std::nullopt);
}

/*
 * Reads single members of a JSON object into typed fields and parses the texts that hold such
 * objects. Each reader leaves its field alone when the member is absent and throws through Fail
 * when the JSON type is wrong. Text, Key and KeyOrLog share TextIfPresent, whose result tells an
 * absent member from an empty text.
 */
#include "catalogues/json_fields.h"

#include <limits>

#include "platform/json_reader.h"
#include "platform/log.h"

void JsonFields::Int(const char* member, int& out) const {
    auto it = object_.find(member);
    if (it == object_.end()) return;
    // The JSON type decides, not the value: 3.0 is a floating-point number and is refused, as is
    // "3".
    if (!it->is_number_integer()) Fail(std::string("\"") + member + "\" must be a whole number");
    // An unsigned value is capped at 2^62 before it becomes signed. Without the cap
    // 18446744073709551615 would turn into -1 and pass the range check below; capped, it is still
    // far above the int limit and throws.
    const auto wide =
        it->is_number_unsigned()
            ? static_cast<long long>(std::min<unsigned long long>(it->get<unsigned long long>(), 1ull << 62))
            : it->get<long long>();
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        Fail(std::string("\"") + member + "\" is outside the 32-bit range");
    out = static_cast<int>(wide);
}

void JsonFields::Bool(const char* member, bool& out) const {
    auto it = object_.find(member);
    if (it == object_.end()) return;
    if (!it->is_boolean()) Fail(std::string("\"") + member + "\" must be true or false");
    out = it->get<bool>();
}

bool JsonFields::TextIfPresent(const char* member, std::string& out) const {
    auto it = object_.find(member);
    if (it == object_.end()) return false;
    // A member set to null counts as present, so it throws rather than keeping the default.
    if (!it->is_string()) Fail(std::string("\"") + member + "\" must be a text");
    out = it->get<std::string>();
    return true;
}

void JsonFields::Text(const char* member, std::string& out) const {
    TextIfPresent(member, out);
}

void JsonFields::Key(const char* member, LanguageKey& out) const {
    std::string name;
    if (!TextIfPresent(member, name)) return;
    const auto key = ParseLanguageKey(name);
    // Turning the key back into its name and comparing refuses any spelling that the parser
    // accepts but that differs from the key's own name.
    if (!key || LanguageKeyName(*key) != name)
        Fail(std::string("\"") + member + "\" names no text key: '" + name + "'");
    out = *key;
}

void JsonFields::KeyOrLog(const char* member, LanguageKey& out, std::string_view notAMember,
                          std::source_location where) const {
    std::string name;
    if (!TextIfPresent(member, name)) return;
    const auto key = ParseLanguageKey(name);
    if (key && LanguageKeyName(*key) == name)
        out = *key;
    else
        LogNotAMember(name, notAMember, where);
}

void JsonFields::LogNotAMember(const std::string& name, std::string_view notAMember,
                               std::source_location where) {
    // The two texts are joined as they are, so `notAMember` has to begin with its own space.
    Log::Error(name + std::string(notAMember), where);
}

JsonFields::Json JsonFields::ParseNested(const Json& value, std::string_view file, std::string_view what) {
    if (!value.is_string()) throw CatalogueLoadError(file, std::string(what) + " must be a JSON text");
    JsonReader::Result read = JsonReader::Parse(value.get<std::string>());
    // Tested first so that a repeated member is reported with the reader's own message. Every
    // other fault throws below, so callers need not test for a discarded value.
    if (read.fault == JsonReader::Fault::Duplicate)
        throw CatalogueLoadError(file, std::string(what) + " is wrong: " + read.error);
    if (!read.ok()) throw CatalogueLoadError(file, std::string(what) + " is not valid JSON");
    return std::move(read.value);
}

JsonFields::Json JsonFields::ParseDocument(std::string_view text, std::string_view file) {
    JsonReader::Result read = JsonReader::Parse(text);
    // Only a repeated member throws here. After any other fault the caller must test
    // is_discarded() before using the result.
    if (read.fault == JsonReader::Fault::Duplicate) throw CatalogueLoadError(file, read.error);
    return std::move(read.value);
}

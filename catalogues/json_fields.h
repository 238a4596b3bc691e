#pragma once
// Typed reads of catalogue records. A member of the wrong JSON type, a whole number outside 32 bits or a
// name that is not a member of its enumeration throws CatalogueLoadError naming the file; an absent member
// leaves the field as it was.
#include <nlohmann/json.hpp>
#include <source_location>
#include <string>
#include <string_view>

#include "catalogues/catalogue_load_error.h"
#include "catalogues/enum_names.h"
#include "core/language_key.h"

class JsonFields {
  public:
    using Json = nlohmann::ordered_json;
    JsonFields(const Json& object, std::string_view file) : object_(object), file_(file) {}

    void Int(const char* member, int& out) const;
    void Bool(const char* member, bool& out) const;
    void Text(const char* member, std::string& out) const;
    // A LanguageKey member name, letter case included.
    void Key(const char* member, LanguageKey& out) const;
    template <typename E>
    void Enum(const char* member, E& out) const {
        std::string name;
        if (!TextIfPresent(member, name)) return;
        const auto value = ParseEnum<E>(name);
        if (!value) Fail(std::string("\"") + member + "\" names no member: '" + name + "'");
        out = *value;
    }
    // As Enum and Key, except that a name which is no member is logged (the name followed by
    // `notAMember`) and leaves the field as it was: the catalogues whose rules keep reading past a
    // mistyped name. A value of the wrong JSON type still throws.
    template <typename E>
    void EnumOrLog(const char* member, E& out, std::string_view notAMember,
                   std::source_location where = std::source_location::current()) const {
        std::string name;
        if (!TextIfPresent(member, name)) return;
        if (const auto value = ParseEnum<E>(name))
            out = *value;
        else
            LogNotAMember(name, notAMember, where);
    }
    void KeyOrLog(const char* member, LanguageKey& out, std::string_view notAMember,
                  std::source_location where = std::source_location::current()) const;
    [[noreturn]] void Fail(const std::string& message) const { throw CatalogueLoadError(file_, message); }

    // Parses the JSON held in a text member of a catalogue file (records are nested JSON texts).
    [[nodiscard]] static Json ParseNested(const Json& value, std::string_view file, std::string_view what);
    // Parses a catalogue file or one record's text: a member listed twice throws; text that is not JSON
    // gives a discarded value, which each loader treats as its own rules say.
    [[nodiscard]] static Json ParseDocument(std::string_view text, std::string_view file);

  private:
    bool TextIfPresent(const char* member, std::string& out) const;
    static void LogNotAMember(const std::string& name, std::string_view notAMember,
                              std::source_location where);
    const Json& object_;
    std::string_view file_;
};

#pragma once
// The text forms of single values inside the profile's key dictionary: culture-independent decimal
// numbers, "True"/"False", and splitting at a separator.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ValueText {
  public:
    // Surrounding blanks and a leading sign are accepted; anything else, or a value outside the type, is
    // nothing.
    [[nodiscard]] static std::optional<int32_t> ParseInt(std::string_view text);
    [[nodiscard]] static std::optional<int64_t> ParseLong(std::string_view text);
    // "true" or "false" in any letter case, surrounding blanks ignored.
    [[nodiscard]] static std::optional<bool> ParseBool(std::string_view text);
    [[nodiscard]] static const char* BoolText(bool value) { return value ? "True" : "False"; }
    // Every piece, empty ones included ("" gives one empty piece).
    [[nodiscard]] static std::vector<std::string_view> Split(std::string_view text, char separator);
    [[nodiscard]] static std::string_view Trim(std::string_view text);
};

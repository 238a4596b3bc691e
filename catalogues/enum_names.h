#pragma once
// Member names of the game's enumerations, as they appear in save files and catalogue files. Every
// enumeration listed here has consecutive values from 0, so its names are a table indexed by value.
#include <array>
#include <cctype>
#include <optional>
#include <string_view>

template <typename E>
struct EnumNames;  // specialised beside each enumeration: `static constexpr std::array<std::string_view, N>
                   // names`

namespace enum_names {
[[nodiscard]] inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace enum_names

// The member name of `value`; empty for a value that is not a member.
template <typename E>
[[nodiscard]] std::string_view EnumName(E value) {
    const auto i = static_cast<long long>(value);
    const auto& names = EnumNames<E>::names;
    if (i < 0 || i >= static_cast<long long>(names.size())) return {};
    return names[static_cast<size_t>(i)];
}

// The member named exactly `name` (letter case counts).
template <typename E>
[[nodiscard]] std::optional<E> ParseEnum(std::string_view name) {
    const auto& names = EnumNames<E>::names;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

// The member named `name` in any letter case.
template <typename E>
[[nodiscard]] std::optional<E> ParseEnumIgnoreCase(std::string_view name) {
    const auto& names = EnumNames<E>::names;
    for (size_t i = 0; i < names.size(); ++i)
        if (enum_names::EqualsIgnoreCase(names[i], name)) return static_cast<E>(i);
    return std::nullopt;
}

template <typename E>
[[nodiscard]] constexpr int EnumCount() {
    return static_cast<int>(EnumNames<E>::names.size());
}

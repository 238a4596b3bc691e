#pragma once
// Member names of the game's enumerations, as they appear in save files and catalogue files. Every
// enumeration listed here has consecutive values from 0 and ends with `Count` after its last member, so
// its names are a table indexed by value whose length the compiler checks: a member added without a
// name, a name left over or two members with one name fail the build.
#include <array>
#include <cctype>
#include <cstddef>
#include <optional>
#include <string_view>

template <typename E>
struct EnumNames;  // specialised beside each enumeration: `static constexpr EnumNameTable<E> names`

// One name per member of `E`.
template <typename E>
using EnumNameTable = std::array<std::string_view, static_cast<std::size_t>(E::Count)>;

namespace enum_names {
[[nodiscard]] inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Whether the table has one non-empty name per member and no name twice.
template <typename E>
consteval bool TableIsComplete() {
    const auto& names = EnumNames<E>::names;
    if (names.size() != static_cast<std::size_t>(E::Count)) return false;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty()) return false;
        for (std::size_t j = 0; j < i; ++j)
            if (names[j] == names[i]) return false;
    }
    return true;
}

template <typename E>
[[nodiscard]] constexpr const auto& Table() {
    static_assert(TableIsComplete<E>(), "the name table must name every member of the enumeration once");
    return EnumNames<E>::names;
}
}  // namespace enum_names

// The member name of `value`; empty for a value that is not a member.
template <typename E>
[[nodiscard]] std::string_view EnumName(E value) {
    const auto i = static_cast<long long>(value);
    const auto& names = enum_names::Table<E>();
    if (i < 0 || i >= static_cast<long long>(names.size())) return {};
    return names[static_cast<size_t>(i)];
}

// The member named exactly `name` (letter case counts).
template <typename E>
[[nodiscard]] std::optional<E> ParseEnum(std::string_view name) {
    const auto& names = enum_names::Table<E>();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

// The member named `name` in any letter case.
template <typename E>
[[nodiscard]] std::optional<E> ParseEnumIgnoreCase(std::string_view name) {
    const auto& names = enum_names::Table<E>();
    for (size_t i = 0; i < names.size(); ++i)
        if (enum_names::EqualsIgnoreCase(names[i], name)) return static_cast<E>(i);
    return std::nullopt;
}

template <typename E>
[[nodiscard]] constexpr int EnumCount() {
    return static_cast<int>(enum_names::Table<E>().size());
}

#pragma once
// Enumerations written by their members' names in the daily tables ("Coins", "Chest", "Super"...): the
// value at a name's place in a list of names, and the name of a value.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace named_values {

// The value whose name the JSON string is; false (out unchanged) for a name not in the list or a value
// that is not a string.
template <typename E, size_t N>
bool Parse(const nlohmann::ordered_json& value, const std::string_view (&names)[N], E& out) {
    if (!value.is_string()) return false;
    const std::string& text = value.get_ref<const std::string&>();
    for (size_t i = 0; i < N; ++i)
        if (names[i] == text) {
            out = static_cast<E>(i);
            return true;
        }
    return false;
}

template <typename E, size_t N>
std::string_view Name(E value, const std::string_view (&names)[N]) {
    const auto i = static_cast<size_t>(value);
    return i < N ? names[i] : std::string_view("Unknown");
}

}  // namespace named_values

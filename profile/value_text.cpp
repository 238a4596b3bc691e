/*
 * Turns profile text into values without throwing: input that does not parse comes back as
 * nullopt. Both integer parsers share one template, which trims first and then needs the whole
 * remainder to be digits of the target type. Trim and Split copy nothing, so their views last only
 * as long as the caller's text.
 */
#include "profile/value_text.h"

#include <charconv>

#include "catalogues/enum_names.h"

std::string_view ValueText::Trim(std::string_view t) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!t.empty() && blank(t.front())) t.remove_prefix(1);
    while (!t.empty() && blank(t.back())) t.remove_suffix(1);
    return t;
}

namespace {
template <typename T>
std::optional<T> ParseIntegral(std::string_view text) {
    text = ValueText::Trim(text);
    // std::from_chars takes a minus sign but no plus, so the plus is removed by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    T v{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The end check refuses trailing text: "12x" stops at the x and gives nothing.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}
}  // namespace

std::optional<int32_t> ValueText::ParseInt(std::string_view text) {
    return ParseIntegral<int32_t>(text);
}
std::optional<int64_t> ValueText::ParseLong(std::string_view text) {
    return ParseIntegral<int64_t>(text);
}

std::optional<bool> ValueText::ParseBool(std::string_view text) {
    text = Trim(text);
    if (enum_names::EqualsIgnoreCase(text, "true")) return true;
    if (enum_names::EqualsIgnoreCase(text, "false")) return false;
    return std::nullopt;
}

std::vector<std::string_view> ValueText::Split(std::string_view text, char separator) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, at - start));
        // For "a,b," the last start equals the length, where substr still gives an empty piece.
        start = at + 1;
    }
}

/*
 * Cuts a text into bracketed keys and the texts that follow them, one entry per call. The caller
 * passes each result back as the next start index and stops at -1.
 */
#include "core/string_utility.h"

namespace {
constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

std::string Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(kWhiteSpace);
    // Blank text gives an empty string, which the caller can tell apart from the nullopt of a
    // missing entry.
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(kWhiteSpace);
    return std::string(text.substr(first, last - first + 1));
}

// The first `bracket` at or after `from`, or npos when there is none or the one found is escaped.
size_t FindUnescaped(std::string_view text, char bracket, size_t from) {
    const size_t at = text.find(bracket, from);
    if (at == std::string_view::npos) return at;
    if (at > 0 && text[at - 1] == '\\') return std::string_view::npos;
    return at;
}
}  // namespace

int StringUtility::GetNextKeyValuePair(std::string_view text, int startIndex, std::optional<std::string>& key,
                                       std::optional<std::string>& value) {
    key.reset();
    value.reset();
    const size_t start = startIndex < 0 ? 0 : static_cast<size_t>(startIndex);
    const size_t open = FindUnescaped(text, '[', start);
    if (open == std::string_view::npos) return -1;
    const size_t close = FindUnescaped(text, ']', open + 1);
    if (close == std::string_view::npos) return -1;
    size_t next = FindUnescaped(text, '[', close + 1);
    if (next == std::string_view::npos) next = text.size();
    key = Trimmed(text.substr(open + 1, close - open - 1));
    value = Trimmed(text.substr(close + 1, next - close - 1));
    // For "[A] x [B] y" a scan from 0 gives A, "x" and 6, and a scan from 6 gives B, "y" and 11,
    // the length. The result lies past the closing bracket, so repeated scans move forward.
    return static_cast<int>(next);
}

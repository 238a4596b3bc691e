#pragma once
// The key-value scanner behind the language files: a sequence of entries "[KEY] text", texts may span
// lines. A bracket with a backslash right before it is escaped and ends the search for brackets.
#include <optional>
#include <string>
#include <string_view>

class StringUtility {
  public:
    // Reads the entry whose "[" is the first one at or after `startIndex` (a negative start counts as 0).
    // On success `key` is the trimmed text between the brackets, `value` the trimmed text up to the next
    // unescaped "[" (or the end), and the result is that bracket's index (or the text's length), where the
    // next scan starts. When there is no unescaped "[" with an unescaped "]" after it, both are nullopt
    // ("no entry") and the result is -1. An escaped bracket met by a search counts as not found: the scan
    // never looks past it, so a value holding "\[" runs to the end of the text.
    static int GetNextKeyValuePair(std::string_view text, int startIndex, std::optional<std::string>& key,
                                   std::optional<std::string>& value);
};

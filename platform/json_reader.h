#pragma once
// Strict reading of the game's JSON texts. The plain parser keeps the last of two members with one name
// without a word, so a record listed twice in a data file silently replaces the first; and it accepts any
// nesting, which later copies and prints recurse through. Here both are faults the caller can report.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

class JsonReader {
  public:
    using Json = nlohmann::ordered_json;
    enum class Fault { None, Syntax, Duplicate, TooDeep };
    // Far deeper than any file the game writes or ships; shallow enough to recurse through safely.
    static constexpr int kMaxDepth = 512;

    struct Result {
        Json value;  // discarded unless ok()
        Fault fault = Fault::None;
        // What is wrong, without the file's name: "'marlo' is listed twice", "'x' is listed twice in
        // 'objects/children'", "nested deeper than 512 levels", or the parser's syntax message.
        std::string error;
        [[nodiscard]] bool ok() const { return fault == Fault::None; }
    };

    [[nodiscard]] static Result Parse(std::string_view text, int maxDepth = kMaxDepth);
};

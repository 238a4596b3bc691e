#pragma once
// A button colour of the outfit catalogues: one byte each of red, green, blue and alpha.
#include <cstdint>
#include <string_view>
#include <vector>

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color32&) const = default;
};

// The comma-separated parts of a colour text, at most five: a fifth part is enough to know the text is not
// a colour. Each catalogue reads the parts in its own channel order.
inline std::vector<std::string_view> ColourTextParts(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (parts.size() < 5) {
        const size_t comma = text.find(',', start);
        parts.push_back(
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return parts;
}

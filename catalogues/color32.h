#pragma once
// A button colour of the outfit catalogues: one byte each of red, green, blue and alpha.
#include <cstdint>

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color32&) const = default;
};

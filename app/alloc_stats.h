#pragma once
// Reads the binary's allocation counter for the calling thread (tests, which do not link the counter,
// see zero).
#include <cstddef>

class AllocStats {
  public:
    [[nodiscard]] static std::size_t Count();
    [[nodiscard]] static bool Enabled();
};

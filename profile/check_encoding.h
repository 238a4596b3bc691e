#pragma once
// SHA-1 digests (OpenSSL's libcrypto) for the save files' checksum and the daily word.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class CheckEncoding {
  public:
    using Digest = std::array<uint8_t, 20>;
    [[nodiscard]] static Digest ComputeSHA1(std::string_view data);
    // The digest of `prefix` followed by `data`, without joining them first.
    [[nodiscard]] static Digest ComputeSHA1(std::string_view prefix, std::string_view data);
};

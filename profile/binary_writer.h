#pragma once
// Builds a save payload in memory: little-endian 32-bit integers and strings prefixed with their UTF-8
// byte count as a 7-bit variable-length number.
#include <cstdint>
#include <string>
#include <string_view>

class BinaryWriter {
  public:
    explicit BinaryWriter(size_t initialCapacity = 8192) { buffer_.reserve(initialCapacity); }
    void WriteInt32(int32_t value);
    void WriteString(std::string_view text);
    [[nodiscard]] const std::string& bytes() const { return buffer_; }

  private:
    std::string buffer_;
};

#pragma once
// Reads a save payload. Nothing read is trusted: a read past the end, a length prefix longer than five
// bytes or beyond 2^31 - 1, a string longer than the bytes that remain, or a negative count throws
// PayloadError, and nothing is allocated before its size has been checked against the bytes that remain.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

class PayloadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class BinaryReader {
  public:
    explicit BinaryReader(std::string_view bytes) : bytes_(bytes) {}
    [[nodiscard]] int32_t ReadInt32();
    [[nodiscard]] std::string ReadString();
    // A count of entries that each take at least `minimumEntryBytes`: negative counts and counts that
    // the remaining bytes cannot hold throw.
    [[nodiscard]] int32_t ReadCount(size_t minimumEntryBytes);
    [[nodiscard]] size_t remaining() const { return bytes_.size() - pos_; }

  private:
    std::string_view bytes_;
    size_t pos_ = 0;
};

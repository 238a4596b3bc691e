/*
 * Appends values in the form BinaryReader decodes, lowest bits first.
 */
#include "profile/binary_writer.h"

void BinaryWriter::WriteInt32(int32_t value) {
    const auto u = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) buffer_.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

void BinaryWriter::WriteString(std::string_view text) {
    auto n = static_cast<uint32_t>(text.size());
    // A length of 200 becomes 0xC8 0x01: the low seven bits with the continuation bit set, then
    // the rest.
    while (n >= 0x80) {
        buffer_.push_back(static_cast<char>((n & 0x7F) | 0x80));
        n >>= 7;
    }
    buffer_.push_back(static_cast<char>(n));
    buffer_.append(text);
}

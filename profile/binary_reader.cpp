/*
 * Decodes numbers and strings from the front of the payload, with pos_ marking the next unread
 * byte; calls must follow the order in which the values were written.
 */
#include "profile/binary_reader.h"

int32_t BinaryReader::ReadInt32() {
    if (remaining() < 4) throw PayloadError("the payload ends inside a number");
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<uint32_t>(static_cast<unsigned char>(bytes_[pos_ + i])) << (8 * i);
    pos_ += 4;
    return static_cast<int32_t>(u);
}

std::string BinaryReader::ReadString() {
    uint64_t length = 0;
    for (int shift = 0;; shift += 7) {
        if (shift > 28) throw PayloadError("a string length runs over five bytes");
        if (remaining() < 1) throw PayloadError("the payload ends inside a string length");
        const auto b = static_cast<unsigned char>(bytes_[pos_++]);
        // Each byte adds seven bits, lowest first, and its high bit says another follows: 0xAC
        // 0x02 gives 44 + 2 * 128 = 300.
        length |= static_cast<uint64_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0) break;
    }
    // Five bytes can carry 35 bits, so the length limit needs its own test.
    if (length > 0x7FFFFFFFu) throw PayloadError("a string length is beyond 2^31 - 1");
    if (length > remaining()) throw PayloadError("a string runs past the end of the payload");
    std::string out(bytes_.substr(pos_, static_cast<size_t>(length)));
    pos_ += static_cast<size_t>(length);
    return out;
}

int32_t BinaryReader::ReadCount(size_t minimumEntryBytes) {
    const int32_t count = ReadInt32();
    if (count < 0) throw PayloadError("an entry count is negative");
    // The product is taken in 64 bits so that a large count cannot wrap to a small size on a
    // 32-bit size_t.
    if (minimumEntryBytes > 0 && static_cast<uint64_t>(count) * minimumEntryBytes > remaining())
        throw PayloadError("an entry count is larger than the payload can hold");
    return count;
}

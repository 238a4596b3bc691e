#pragma once
// The profile's save payload: version 1, the key dictionary in key-table order, then the upgrade amounts
// and tiers. One key table drives both directions, so a value cannot be saved without being loaded.
// Decoding is strict where the format is strict and never trusts a value that indexes a table.
#include <string>
#include <string_view>

#include "profile/profile_data.h"

class ProfileCodec {
  public:
    static constexpr int kVersion = 1;
    // Longest mission-progress list kept from a file (a set has three missions).
    static constexpr size_t kMaxTaskProgress = 16;

    [[nodiscard]] static std::string Encode(const ProfileData& data);
    // Throws PayloadError when the payload or one of its strict values does not decode.
    [[nodiscard]] static ProfileData Decode(std::string_view payload, size_t characterCount);
};

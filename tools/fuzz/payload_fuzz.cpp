// Fuzzes the profile payload decoder: a payload decodes or throws PayloadError, nothing else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/log.h"
#include "profile/binary_reader.h"
#include "profile/profile_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Log::SetSink([](LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    try {
        const ProfileData d =
            ProfileCodec::Decode(std::string_view(reinterpret_cast<const char*>(data), size), 13);
        (void)ProfileCodec::Encode(d);
    } catch (const PayloadError&) {
    }
    return 0;
}

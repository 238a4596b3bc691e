// Fuzzes the save-file container reader: any bytes must be accepted or refused without a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "profile/file_util.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    (void)Tamsk::Common::FileUtil::ParseRecord(bytes, "fuzz");
    (void)Tamsk::Common::FileUtil::ParseRecord(bytes, "");
    return 0;
}

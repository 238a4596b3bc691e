// --safe-area: four pixel counts, left, top, right, bottom; anything else is refused with a reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"

namespace {

TEST(SafeAreaOption, FourPixelCountsAreTakenAndAnythingElseIsRefused) {
    std::string error;
    auto o = Options::Parse({"--safe-area", "12,100,8,60"}, error);
    ASSERT_TRUE(o.has_value()) << error;
    // Comparing whole vectors checks the length and order as well as the four values.
    EXPECT_EQ(std::vector<int>(std::begin(o->safeArea), std::end(o->safeArea)),
              (std::vector<int>{12, 100, 8, 60}));
    auto none = Options::Parse({}, error);
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(std::vector<int>(std::begin(none->safeArea), std::end(none->safeArea)),
              (std::vector<int>{0, 0, 0, 0}));
    // Each entry breaks one rule: a wrong count, an empty field, a negative, letters, too large a
    // number, a stray space or a trailing comma.
    for (const char* bad :
         {"", "1,2,3", "1,2,3,4,5", "1,,3,4", "-1,0,0,0", "a,b,c,d", "0,0,0,99999", "1 ,2,3,4", "1,2,3,4,"}) {
        // The string is shared by all the parses, so without clearing it a message left by the
        // previous value could satisfy the check below.
        error.clear();
        EXPECT_FALSE(Options::Parse({"--safe-area", bad}, error).has_value()) << "'" << bad << "'";
        EXPECT_NE(error.find("--safe-area"), std::string::npos) << "'" << bad << "': " << error;
    }
    error.clear();
    EXPECT_FALSE(Options::Parse({"--safe-area"}, error).has_value());
    EXPECT_FALSE(error.empty());
}

}  // namespace

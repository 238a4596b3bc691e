/*
 * Checks the text NumberFormat writes into a caller's string, which each call overwrites, so one
 * string serves a whole run of cases.
 */
#include "platform/ui/number_format.h"

#include <gtest/gtest.h>

TEST(NumberFormat, PadsToDigitsAndKeepsLongerNumbersWhole) {
    struct Case {
        long long value;
        int digits;
        const char* expected;
    };
    // The digit count is a minimum that leaves out the sign: -5 at 3 digits gives "-005", while
    // 1234567 at 6 is not cut.
    const Case cases[] = {
        {0, 6, "000000"},      {7, 6, "000007"},        {42, 6, "000042"}, {12345, 6, "012345"},
        {123456, 6, "123456"}, {1234567, 6, "1234567"}, {-5, 3, "-005"},   {9, 1, "9"}};
    std::string out;
    for (const Case& c : cases) {
        NumberFormat::Padded(out, c.value, c.digits);
        EXPECT_EQ(out, c.expected) << c.value;
    }
}

TEST(NumberFormat, GroupsThousandsWithCommas) {
    struct Case {
        long long value;
        const char* expected;
    };
    const Case cases[] = {
        {0, "0"},         {999, "999"}, {1000, "1,000"}, {123456, "123,456"}, {1234567, "1,234,567"},
        {-1234, "-1,234"}};
    std::string out;
    for (const Case& c : cases) {
        NumberFormat::Thousands(out, c.value);
        EXPECT_EQ(out, c.expected) << c.value;
    }
}

TEST(NumberFormat, MinutesSecondsAndMultiplier) {
    std::string out;
    NumberFormat::MinutesSeconds(out, 0);
    EXPECT_EQ(out, "00:00");
    NumberFormat::MinutesSeconds(out, 179);
    EXPECT_EQ(out, "02:59");
    // Negative times show as zero. Minutes do not roll over into hours: 6000 s is 100 minutes and
    // takes a third digit.
    NumberFormat::MinutesSeconds(out, -3);
    EXPECT_EQ(out, "00:00");
    NumberFormat::MinutesSeconds(out, 6000);
    EXPECT_EQ(out, "100:00");
    NumberFormat::Multiplier(out, 8);
    EXPECT_EQ(out, "x8");
}

TEST(NumberFormat, RewritingKeepsTheStringsStorage) {
    std::string out;
    out.reserve(32);
    // Six characters fit well within the 32 reserved, so an unchanged pointer shows that rewriting
    // did not reallocate.
    const char* storage = out.data();
    for (int v = 0; v < 100000; v += 997) NumberFormat::Padded(out, v, 6);
    EXPECT_EQ(out.data(), storage);
}

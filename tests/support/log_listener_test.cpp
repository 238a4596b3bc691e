// The log's places, the log-and-return helper, the always-on check, and the watch that fails a test on
// an error it did not expect.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/log.h"
#include "tests/support/expect_log.h"

namespace {

int Halved(const int* value) {
    if (!value) return LogFail("Halved: no value", -1);
    return *value / 2;
}

TEST(ErrorLog, AnErrorNoTestExpectedFailsTheTestNamingTheLineAndItsPlace) {
    EXPECT_NONFATAL_FAILURE(Log::Error("the track fell apart"),
                            "did not expect: the track fell apart (tests/support/log_listener_test.cpp:");
    EXPECT_NONFATAL_FAILURE(
        {
            LogCapture log;  // a capture passes errors on: it does not hide them
            Log::Error("captured but unexpected");
        },
        "captured but unexpected");
}

TEST(ErrorLog, AnExpectedErrorPassesAndAnExpectedErrorThatNeverCameFails) {
    {
        LogCapture log;
        ExpectLogError expect("Save file corrupt");
        Log::Error("Save file corrupt: slot 2");
        Log::Error("Save file corrupt: slot 3");
        EXPECT_EQ(expect.Count(), 2);
        ASSERT_EQ(log.Lines().size(), 2u);
        EXPECT_EQ(log.Lines()[0].text.find("Save file corrupt: slot 2 (tests/support/log_listener_test.cpp:"),
                  0u)
            << log.Lines()[0].text;
    }
    EXPECT_NONFATAL_FAILURE({ ExpectLogError expect("never written"); },
                            "\"never written\", none was logged");
    { ExpectLogError maybe("never written either", ExpectLogError::Need::MayNotCome); }
    // Warnings and info lines are no failures.
    Log::Warning("a warning");
    Log::Info("an info line");
}

TEST(ErrorLog, LogFailLogsItsCallersPlaceAndReturnsTheFallback) {
    ExpectLogError expect("Halved: no value (tests/support/log_listener_test.cpp:14)");
    EXPECT_EQ(Halved(nullptr), -1);
    const int four = 4;
    EXPECT_EQ(Halved(&four), 2);
}

TEST(ErrorLogDeathTest, ACheckThatFailsStopsInEveryBuildNamingTheCondition) {
    const int lanes = 3;
    SIDETRACK_CHECK(lanes == 3);
    EXPECT_DEATH(SIDETRACK_CHECK(lanes == 4),
                 "check failed: lanes == 4 \\(tests/support/log_listener_test.cpp:");
}

}  // namespace

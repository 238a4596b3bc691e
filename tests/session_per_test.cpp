// Every test is a session of the game: when a test ends, whatever it left in the game's statics is put
// back, so that the next one (in any order, in any repeat) starts as a new process would. A test that boots
// GameApp has its session closed by GameApp already; this also covers the tests that drive the game's
// classes without it.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/session_state.h"

namespace {

class SessionPerTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& test) override {
        if (SessionState::IsOpen())
            std::fprintf(stderr, "%s.%s ended with its GameApp still alive: its session is left open\n",
                         test.test_suite_name(), test.name());
        else
            SessionState::ResetAll();
    }
};

// Installed before gtest_main runs the tests; the listener list owns it.
[[maybe_unused]] const bool kInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new SessionPerTest);
    return true;
}();

}  // namespace

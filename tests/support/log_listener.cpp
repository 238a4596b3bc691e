// Installs, around every test of the binary, a log sink that fails the test on an error line no
// ExpectLogError in scope allows. Warnings and info lines go to stderr as they would in the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

#include "platform/log.h"
#include "tests/support/expect_log.h"

// The expectations in scope, innermost last. The save writer logs from its own thread, hence the lock.
class ErrorLogWatch {
  public:
    static ErrorLogWatch& Get() {
        static ErrorLogWatch watch;
        return watch;
    }
    void Push(ExpectLogError* e) {
        std::lock_guard lock(mutex_);
        expected_.push_back(e);
    }
    void Pop(ExpectLogError* e) {
        std::lock_guard lock(mutex_);
        expected_.erase(std::remove(expected_.begin(), expected_.end(), e), expected_.end());
    }
    void OnLine(LogLevel level, std::string_view text) {
        if (level != LogLevel::Error) {
            const char* prefix = level == LogLevel::Warning ? "warning" : "info";
            std::fprintf(stderr, "[%s] %.*s\n", prefix, static_cast<int>(text.size()), text.data());
            return;
        }
        {
            std::lock_guard lock(mutex_);
            for (auto it = expected_.rbegin(); it != expected_.rend(); ++it)
                if (text.find((*it)->text_) != std::string_view::npos) {
                    ++(*it)->count_;
                    return;
                }
        }
        ADD_FAILURE() << "the game logged an error the test did not expect: " << text;
    }
    int CountOf(const ExpectLogError& e) {
        std::lock_guard lock(mutex_);
        return e.count_;
    }

  private:
    std::mutex mutex_;
    std::vector<ExpectLogError*> expected_;
};

ExpectLogError::ExpectLogError(std::string text, Need need, std::source_location where)
    : text_(std::move(text)), need_(need), where_(where) {
    ErrorLogWatch::Get().Push(this);
}

ExpectLogError::~ExpectLogError() {
    ErrorLogWatch::Get().Pop(this);
    if (count_ == 0 && need_ == Need::AtLeastOnce)
        ADD_FAILURE_AT(where_.file_name(), static_cast<int>(where_.line()))
            << "expected an error containing \"" << text_ << "\", none was logged";
}

int ExpectLogError::Count() const {
    return ErrorLogWatch::Get().CountOf(*this);
}

namespace {

class ErrorLogListener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        previous_ = Log::SetSink(
            [](LogLevel level, std::string_view text) { ErrorLogWatch::Get().OnLine(level, text); });
    }
    void OnTestEnd(const testing::TestInfo&) override { Log::SetSink(std::move(previous_)); }
    Log::Sink previous_;
};

// Joins the listeners before gtest_main runs the tests; gtest owns it from here.
const bool kListenerInstalled = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new ErrorLogListener);
    return true;
}();

}  // namespace

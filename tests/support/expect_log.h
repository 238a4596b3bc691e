#pragma once
// Every test fails on an error line it did not expect (tests/support/log_listener.cpp watches the log for
// the whole test binary). A test that provokes an error on purpose says which one for as long as it may
// come:
//     ExpectLogError expect("Save file corrupt");
// Error lines containing the text are then allowed; the scope itself fails the test if none came, unless
// it was told that the error may not come (a test that accepts either of two outcomes).
#include <source_location>
#include <string>
#include <string_view>

class ExpectLogError {
  public:
    enum class Need { AtLeastOnce, MayNotCome };
    explicit ExpectLogError(std::string text, Need need = Need::AtLeastOnce,
                            std::source_location where = std::source_location::current());
    ~ExpectLogError();
    ExpectLogError(const ExpectLogError&) = delete;
    ExpectLogError& operator=(const ExpectLogError&) = delete;
    // The error lines matched so far.
    [[nodiscard]] int Count() const;

  private:
    friend class ErrorLogWatch;
    std::string text_;
    Need need_;
    std::source_location where_;
    int count_ = 0;
};

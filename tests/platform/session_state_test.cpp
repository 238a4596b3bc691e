// The session registry: every SessionStatic goes back to the value it was declared with, notifications
// lose their handlers, singletons are destroyed (the latest first), and the statics read and write like the
// plain ones they replace.
#include "platform/session_state.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/event.h"

namespace {

// A function-local static, built on first use and handed out by reference so that a test can clear
// it. It outlives each test, so names from one would still be there in the next.
std::vector<std::string>& Destroyed() {
    static std::vector<std::string> names;
    return names;
}
// The destructor leaves the name behind, so the order of names in Destroyed() is the order of
// destruction.
struct Singleton {
    explicit Singleton(std::string n) : name(std::move(n)) {}
    ~Singleton() { Destroyed().push_back(name); }
    std::string name;
};

bool Yes() {
    return true;
}

TEST(SessionState, EveryKindOfStaticGoesBackToItsDeclaredValue) {
    SessionStatic<int> count = 5;
    SessionStatic<float> strength = 1.0f;
    SessionStatic<bool (*)()> hook = nullptr;
    SessionStatic<std::vector<int>> list;
    SessionStatic<std::array<int, 3>> edges{1, 2, 3};
    SessionStatic<std::string> name = "marlo";
    SessionStatic<Event<int>> raised;

    count += 3;
    ++count;
    strength = 0.25f;
    hook = &Yes;
    list.push_back(7);
    edges = {};
    name = "bexa";
    int heard = 0;
    // The handler adds instead of assigning, so a second delivery would show: heard is 2 after the
    // first raise and would be 4 if the handler outlived the reset.
    raised.Subscribe([&heard](int v) { heard += v; });
    raised(2);
    // 5 + 3 + 1: the compound assignment and the increment both act on the stored value.
    EXPECT_EQ(count, 9);
    EXPECT_TRUE(hook());
    EXPECT_EQ(edges[0], 0);
    EXPECT_EQ(heard, 2);

    SessionState::ResetAll();
    EXPECT_EQ(count, 5);
    EXPECT_EQ(strength, 1.0f);
    EXPECT_EQ(static_cast<bool (*)()>(hook), nullptr);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(edges, (std::array<int, 3>{1, 2, 3}));
    EXPECT_EQ(name, "marlo");
    EXPECT_TRUE(raised.Empty());
    raised(2);
    EXPECT_EQ(heard, 2) << "a handler of the closed session was raised";
}

TEST(SessionState, SingletonsAreDestroyedTheLatestFirst) {
    Destroyed().clear();
    SessionStatic<std::unique_ptr<Singleton>> first;
    SessionStatic<std::unique_ptr<Singleton>> second;
    first = std::make_unique<Singleton>("first");
    second = std::make_unique<Singleton>("second");
    SessionState::ResetAll();
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(Destroyed(), (std::vector<std::string>{"second", "first"}));
    // A second close has nothing left to destroy.
    SessionState::ResetAll();
    // Both pointers were already null, so the repeated reset runs no destructor and the count
    // stays at 2.
    EXPECT_EQ(Destroyed().size(), 2u);
}

TEST(SessionState, AStaticLeavesTheRegistryWithItsLife) {
    // Measured against the count at the start, since other statics in the test program may have
    // joined already.
    const std::size_t before = SessionState::JoinedCount();
    {
        SessionStatic<int> local = 1;
        EXPECT_EQ(SessionState::JoinedCount(), before + 1);
    }
    EXPECT_EQ(SessionState::JoinedCount(), before);
    // Run after local is gone: a registry still holding it would write to a dead object here.
    SessionState::ResetAll();
}

TEST(SessionState, ASessionIsOpenFromOpenToClose) {
    SessionStatic<int> score = 0;
    EXPECT_FALSE(SessionState::IsOpen());
    score = 40;
    SessionState::Open();
    EXPECT_TRUE(SessionState::IsOpen());
    EXPECT_EQ(score, 40) << "opening resets nothing: what was set up for the session stays";
    // Closing also resets: score drops from 40 to its declared 0.
    SessionState::Close();
    EXPECT_FALSE(SessionState::IsOpen());
    EXPECT_EQ(score, 0);
}

}  // namespace

#include "platform/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

TEST(Event, HandlersRunInSubscriptionOrderUntilUnsubscribed) {
    Event<int> event;
    std::vector<std::string> calls;
    event(1);  // no subscribers: nothing happens
    const auto a = event.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    event.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    event(1);
    event.Unsubscribe(a);
    event(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
    event.Clear();
    EXPECT_TRUE(event.Empty());
}

TEST(Event, SubscribeOnceHoldsOneHandlerPerKey) {
    Event<> event;
    int first = 0, second = 0, other = 0;
    const int keyA = 0, keyB = 0;
    event.SubscribeOnce(&keyA, [&] { ++first; });
    event.SubscribeOnce(&keyA, [&] { ++second; });
    event.SubscribeOnce(&keyB, [&] { ++other; });
    event();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(other, 1);
    event.Unsubscribe(static_cast<const void*>(&keyA));
    event();
    EXPECT_EQ(second, 1);
    EXPECT_EQ(other, 2);
}

TEST(Event, ChangesDuringARaiseApplyFromTheNextRaise) {
    Event<> event;
    std::vector<std::string> calls;
    Event<>::Token later = 0;
    event.Subscribe([&] {
        calls.push_back("first");
        event.Unsubscribe(later);
        event.Subscribe([&] { calls.push_back("added"); });
    });
    later = event.Subscribe([&] { calls.push_back("removed"); });
    event();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    event();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

// A handler that changes the subscription list while it runs and then uses its own captures: the list may
// grow or empty under it, and the running handler must stay intact.
TEST(Event, AHandlerThatChangesTheListWhileRunningKeepsItsOwnState) {
    {
        Event<> event;
        std::vector<int> seen;
        // Two pointers: small enough for the handler to live inside the subscription list itself.
        event.Subscribe([self = &event, out = &seen] {
            for (int i = 0; i < 16; ++i) self->Subscribe([] {});
            out->push_back(1);
            out->push_back(self->Empty() ? 0 : 2);
        });
        event();
        EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    }
    {
        Event<> event;
        std::vector<int> seen;
        event.Subscribe([self = &event, out = &seen] {
            self->Clear();
            out->push_back(self->Empty() ? 1 : 0);
        });
        event();
        event();
        EXPECT_EQ(seen, (std::vector<int>{1}));
    }
}

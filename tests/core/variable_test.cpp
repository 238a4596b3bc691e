/*
 * Checks a value holder that notifies its subscribers of changes, a flag held by a set of
 * pointers, and a tween routine stepped by hand. The holder and flag tests record notifications in
 * locals and compare them with the stored value. The tween tests alternate Time::Advance with
 * Routine::Step, because a tween takes its progress from the global game clock and does nothing
 * between steps. That clock and its scale outlive a single test, which is why the tween tests run
 * on a fixture that resets them.
 */
#include "core/variable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/my_tween.h"
#include "platform/time.h"

namespace {
// A time scale of 0 left behind by the pause test would freeze the clock for whatever test runs
// next, hence a reset on both sides.
class TimeReset : public ::testing::Test {
  protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }
};
}  // namespace

TEST(Variable, NotifiesOnlyWhenAnAssignmentChangesTheValue) {
    Variable<int> v(3);
    std::vector<int> seen;
    v.OnChange.Subscribe([&](int x) { seen.push_back(x); });
    EXPECT_EQ(v.Value(), 3);  // constructing notifies nothing
    v = 3;
    EXPECT_TRUE(seen.empty()) << "an equal assignment raised a change";
    // Of the four assignments only the first 7 and the -1 differ from the value stored before
    // them, so two entries are expected.
    v = 7;
    v = 7;
    v = -1;
    EXPECT_EQ(seen, (std::vector<int>{7, -1}));
    EXPECT_EQ(v.Value(), -1);
}

TEST(Variable, ComparesByTheValueTypesEquality) {
    Variable<std::string> v("run");
    int changes = 0;
    std::string last;
    v.OnChange.Subscribe([&](std::string s) {
        ++changes;
        last = s;
    });
    v = std::string("run");  // equal contents, another object
    EXPECT_EQ(changes, 0);
    v = std::string("jump");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(last, "jump");
}

TEST(Variable, HandlersSeeTheStoredValue) {
    Variable<bool> v(false);
    bool storedInHandler = false;
    // The handler ignores its argument and reads the variable back, which gives true only if the
    // value is stored before handlers are called.
    v.OnChange.Subscribe([&](bool) { storedInHandler = v.Value(); });
    v = true;
    EXPECT_TRUE(storedInHandler);
}

TEST(VariableBool, IsTrueWhileAnyHolderHoldsIt) {
    VariableBool flag;
    std::vector<bool> seen;
    flag.OnChange.Subscribe([&](bool b) { seen.push_back(b); });
    int a = 0, b = 0;
    EXPECT_FALSE(flag.Value());

    // The holders go {a}, {a}, {a, b}, {b}, {b}, {}. The flag flips only when the set stops being
    // empty and when it becomes empty again.
    flag.Add(&a);
    flag.Add(&a);  // the same holder twice is held once
    flag.Add(&b);
    EXPECT_TRUE(flag.Value());
    flag.Remove(&a);
    EXPECT_TRUE(flag.Value()) << "b still holds it";
    flag.Remove(&a);  // removing a holder that is not there changes nothing
    flag.Remove(&b);
    EXPECT_FALSE(flag.Value());
    // One notification per change of the flag, not per holder.
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST(VariableBool, HoldersAreComparedByIdentity) {
    VariableBool flag;
    int first = 5, second = 5;  // equal values, different objects
    flag.Add(&first);
    flag.Remove(&second);
    EXPECT_TRUE(flag.Value()) << "removing an equal but different holder released the flag";
    // first is still a holder here, so this Add must leave a single entry for the one Remove below
    // to take away.
    flag.Add(&first);
    flag.Remove(&first);
    EXPECT_FALSE(flag.Value()) << "adding the same holder twice must not need two removals";
}

TEST(VariableBool, ClearReleasesEveryHolderWithOneNotification) {
    VariableBool flag;
    int changes = 0;
    // Starts as true so that the false checked at the end can only have come from a notification.
    bool last = true;
    flag.OnChange.Subscribe([&](bool b) {
        ++changes;
        last = b;
    });
    flag.Clear();
    EXPECT_EQ(changes, 0) << "clearing an empty flag is no change";
    int a = 0, b = 0, c = 0;
    flag.Add(&a);
    flag.Add(&b);
    flag.Add(&c);
    // Change 1 was the first Add and change 2 is this Clear; the three holders leave together, not
    // with a notification each.
    flag.Clear();
    EXPECT_FALSE(flag.Value());
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(last);
    flag.Add(&a);
    EXPECT_TRUE(flag.Value()) << "a holder added after Clear holds it again";
}

using MyTween = TimeReset;

TEST_F(MyTween, StepsLinearlyInGameTimeFromZeroToExactlyOne) {
    struct Case {
        float duration;
        float frame;
        float timeScale;
    };
    const Case cases[] = {
        {1.0f, 1.0f / 60.0f, 1.0f}, {0.3f, 1.0f / 60.0f, 1.0f},
        {0.5f, 0.07f, 1.0f},         // frames that do not divide the duration
        {1.0f, 1.0f / 60.0f, 0.5f},  // slowed: half the game time per frame
        {2.0f, 0.1f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "duration " << c.duration << " frame " << c.frame << " scale " << c.timeScale);
        Time::Reset();
        Time::SetTimeScale(c.timeScale);
        Time::Advance(c.frame);  // the tween starts at some non-zero time
        std::vector<float> ts;
        std::vector<float> times;
        // One callback fills both vectors, so times[i] is the clock reading at the moment of
        // ts[i].
        Routine r = myTween::To(c.duration, [&](float t) {
            ts.push_back(t);
            times.push_back(Time::time());
        });
        // The clock does not move between here and the first Step, so this is the time the tween
        // starts from.
        const float start = Time::time();
        bool more = r.Step();
        // The frame cap turns a tween that never ends into a failed assertion instead of a hang.
        // The slowest case, 1 s at half speed, needs about 120 frames.
        for (int frame = 0; more && frame < 10000; ++frame) {
            Time::Advance(c.frame);
            more = r.Step();
        }
        ASSERT_FALSE(more);
        ASSERT_GE(ts.size(), 2u);
        EXPECT_EQ(ts.front(), 0.0f) << "the first step calls with 0";
        EXPECT_EQ(ts.back(), 1.0f) << "the last call is exactly 1";
        // The last call is left out because it is pinned to 1 even when the frame overshoots: 0.5
        // s in steps of 0.07 passes 0.49 (t = 0.98) and ends at 0.56, where the plain ratio would
        // be 1.12.
        for (size_t i = 0; i + 1 < ts.size(); ++i) {
            EXPECT_NEAR(ts[i], (times[i] - start) / c.duration, 1e-5f) << "call " << i;
            EXPECT_LT(times[i], start + c.duration) << "an intermediate call at or after the end";
        }
        EXPECT_GE(times.back(), start + c.duration - 1e-5f) << "the final call came before the end";
        // One call per frame, none skipped.
        const float step = c.frame * c.timeScale;
        for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], step, 1e-5f);
    }
}

TEST_F(MyTween, StandsStillWhilePaused) {
    std::vector<float> ts;
    Routine r = myTween::To(0.5f, [&](float t) { ts.push_back(t); });
    r.Step();
    // The scale drops only after the first step, so a tween already under way is paused.
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 10; ++i) {
        Time::Advance(1.0f / 60.0f);
        EXPECT_TRUE(r.Step()) << "the tween ended while the clock stood still";
    }
    // The first Step and the ten paused ones make 11 calls, each with 0.
    for (float t : ts) EXPECT_EQ(t, 0.0f);
    EXPECT_EQ(ts.size(), 11u) << "still one call per frame";
}

TEST_F(MyTween, ValueFormLerpsBetweenTheEndsAndEndsOnTheEndValue) {
    struct Case {
        float from, to;
    };
    // The pairs rise, fall and stand still; for 2 to 2 the end has to come from the clock, as the
    // value is at its target from the first call.
    const Case cases[] = {{0.0f, 10.0f}, {43.0f, 60.0f}, {5.0f, -5.0f}, {2.0f, 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to);
        Time::Reset();
        std::vector<float> values;
        Routine r = myTween::To(0.25f, c.from, c.to, [&](float v) { values.push_back(v); });
        const float start = Time::time();
        std::vector<float> times;
        times.push_back(Time::time());
        bool more = r.Step();
        for (int frame = 0; more && frame < 1000; ++frame) {
            Time::Advance(0.05f);
            times.push_back(Time::time());
            more = r.Step();
        }
        ASSERT_FALSE(more) << "the tween never ended";
        ASSERT_GE(values.size(), 2u);
        EXPECT_EQ(values.front(), c.from);
        EXPECT_EQ(values.back(), c.to);
        for (size_t i = 0; i + 1 < values.size(); ++i) {
            // For 43 to 60 the call at 0.1 s has t = 0.4 and expects 43 + 17 * 0.4 = 49.8.
            const float t = (times[i] - start) / 0.25f;
            EXPECT_NEAR(values[i], c.from + (c.to - c.from) * t, 1e-4f) << "call " << i;
        }
    }
}

TEST_F(MyTween, ZeroDurationCallsOnceWithOne) {
    std::vector<float> ts;
    Routine r = myTween::To(0.0f, [&](float t) { ts.push_back(t); });
    // With no duration the first Step is also the last, so the opening call with 0 that longer
    // tweens make is left out.
    EXPECT_FALSE(r.Step());
    EXPECT_EQ(ts, (std::vector<float>{1.0f}));
}

/*
 * Drives the static Input state as a platform layer would: raw finger, key and mouse events are
 * fed in, Input::BeginFrame turns them into one frame's state, and the getters are then compared
 * with what that frame should report. Events wait in a queue until BeginFrame, so each check
 * depends on feeding first, beginning the frame second and querying last. Input is shared by the
 * whole process, so the fixture resets it around each test, and the table-driven tests reset it
 * again for each case. The last test copies the queue before it is consumed and feeds it back to
 * get the same frame again.
 */
#include "platform/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace {
class InputTest : public ::testing::Test {
  protected:
    // Input has no instance to recreate, so touches, held keys or queued events left by one test
    // would otherwise show up in the next one's first frame.
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

// What one frame should report for finger 1: nothing, or one touch.
struct Expected {
    // When empty, the frame must report no touch at all, and position and delta are not compared.
    std::optional<TouchPhase> phase;
    Vector2 position{0.0f};
    Vector2 delta{0.0f};
};
struct FrameScript {
    // Must hold something callable, since it is invoked for each frame and an empty std::function
    // would throw. Frames without events therefore use Nothing.
    std::function<void()> feed;  // raw events that arrive before the frame
    Expected expected;
};

// Turns a phase into text so that a failed comparison prints "Moved" instead of a bare enum value.
// The "?" is reached just for a value outside the five enumerators.
const char* PhaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    return "?";
}

void Nothing() {}
}  // namespace

TEST_F(InputTest, TouchPhasesFollowTheRawFingerEvents) {
    struct Case {
        const char* name;
        std::vector<FrameScript> frames;
    };
    const Vector2 p(100.0f, 200.0f);
    // Each entry is a run of consecutive frames for finger 1. In the tap case, press and release
    // both arrive before frame 0, yet a frame can report just one phase: frame 0 says Began, the
    // release is held over so that frame 1 says Ended, and frame 2 has no touch. Game code polling
    // once per frame thus sees even the shortest tap.
    const Case cases[] = {
        {"a tap between two frames is reported began, then ended",
         {{[&] { Input::FingerDown(1, p), Input::FingerUp(1, p); }, {TouchPhase::Began, p, {}}},
          {Nothing, {TouchPhase::Ended, p, {}}},
          {Nothing, {}}}},
        {"a finger held still is stationary",
         {{[&] { Input::FingerDown(1, p); }, {TouchPhase::Began, p, {}}},
          {Nothing, {TouchPhase::Stationary, p, {}}},
          {[&] { Input::FingerMove(1, p); }, {TouchPhase::Stationary, p, {}}},
          {[&] { Input::FingerUp(1, p); }, {TouchPhase::Ended, p, {}}},
          {Nothing, {}}}},
        {"a drag reports its movement since the previous frame",
         {{[&] {
               Input::FingerDown(1, {10, 10});
           },
           {TouchPhase::Began, {10, 10}, {}}},
          {[&] {
               Input::FingerMove(1, {15, 10});
           },
           {TouchPhase::Moved, {15, 10}, {5, 0}}},
          {[&] {
               // Two moves within one frame are merged: the delta runs from the last reported
               // position to the newest one, so {15, 10} to {15, 30} gives {0, 20} and the stop at
               // {15, 20} is not seen.
               Input::FingerMove(1, {15, 20}), Input::FingerMove(1, {15, 30});
           },
           {TouchPhase::Moved, {15, 30}, {0, 20}}},
          {Nothing, {TouchPhase::Stationary, {15, 30}, {}}},
          {[&] {
               // A release carries a position of its own, so the Ended frame can still move: from
               // {15, 30} to {15, 35} is a delta of {0, 5}.
               Input::FingerUp(1, {15, 35});
           },
           {TouchPhase::Ended, {15, 35}, {0, 5}}},
          {Nothing, {}}}},
        {"movement before the first report is part of the began frame",
         {{[&] {
               // The touch begins where the finger is by the time of the frame, {3, 4}, with a
               // zero delta. The next frame is Stationary, so this early movement is not delivered
               // late either.
               Input::FingerDown(1, {0, 0}), Input::FingerMove(1, {3, 4});
           },
           {TouchPhase::Began, {3, 4}, {}}},
          {Nothing, {TouchPhase::Stationary, {3, 4}, {}}}}},
        {"a cancelled touch ends as canceled",
         {{[&] { Input::FingerDown(1, p); }, {TouchPhase::Began, p, {}}},
          {[&] { Input::FingerCancel(1); }, {TouchPhase::Canceled, p, {}}},
          {Nothing, {}}}},
        {"a touch cancelled before its first frame still begins",
         {{[&] { Input::FingerDown(1, p), Input::FingerCancel(1); }, {TouchPhase::Began, p, {}}},
          {Nothing, {TouchPhase::Canceled, p, {}}},
          {Nothing, {}}}},
        {"events of an unknown finger are ignored",
         {{[&] { Input::FingerMove(1, p), Input::FingerUp(1, p), Input::FingerCancel(1); }, {}},
          {Nothing, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases reuse finger 1, and the last frame of a case may leave it down, so each case
        // needs an empty start.
        Input::Reset();
        for (size_t f = 0; f < c.frames.size(); ++f) {
            const FrameScript& frame = c.frames[f];
            // Feeding has to come before BeginFrame; events fed after it would count towards the
            // following frame.
            frame.feed();
            Input::BeginFrame();
            const Expected& e = frame.expected;
            if (!e.phase) {
                EXPECT_EQ(Input::touchCount(), 0) << "frame " << f;
                continue;
            }
            // Stops the test on a wrong count, because GetTouch(0) below needs a touch to return.
            ASSERT_EQ(Input::touchCount(), 1) << "frame " << f;
            const Touch& t = Input::GetTouch(0);
            EXPECT_EQ(t.fingerId, 1);
            EXPECT_STREQ(PhaseName(t.phase), PhaseName(*e.phase)) << "frame " << f;
            EXPECT_EQ(t.position, e.position) << "frame " << f;
            EXPECT_EQ(t.deltaPosition, e.delta) << "frame " << f;
        }
    }
}

// Finger 3 moves in the same frame in which finger 7 goes down, so each must get its own phase and
// delta: 3 is Moved by (1, 0) while 7 is Began.
TEST_F(InputTest, FingersAreTrackedIndependently) {
    Input::FingerDown(3, {1, 1});
    Input::BeginFrame();
    Input::FingerDown(7, {50, 50});
    Input::FingerMove(3, {2, 1});
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    // The order of touches is not part of the contract, so they are looked up by finger id. If the
    // id were missing, this would pick the touch at index 1 and the fingerId checks below would
    // fail.
    const Touch& a = Input::GetTouch(0).fingerId == 3 ? Input::GetTouch(0) : Input::GetTouch(1);
    const Touch& b = Input::GetTouch(0).fingerId == 7 ? Input::GetTouch(0) : Input::GetTouch(1);
    EXPECT_EQ(a.fingerId, 3);
    EXPECT_EQ(a.phase, TouchPhase::Moved);
    EXPECT_EQ(a.deltaPosition, Vector2(1, 0));
    EXPECT_EQ(b.fingerId, 7);
    EXPECT_EQ(b.phase, TouchPhase::Began);
    Input::FingerUp(3, {2, 1});
    // The first of these frames reports finger 3 as Ended and the second drops it. Finger 7, with
    // no events in either, remains as Stationary.
    Input::BeginFrame();
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

// A finger id pressed again without its release (a lost release event): the old touch ends and the new
// press still begins a touch, so the player's swipe is not lost.
TEST_F(InputTest, APressOfAFingerAlreadyDownEndsTheOldTouchAndBeginsANewOne) {
    Input::FingerDown(1, {0, 0});
    Input::BeginFrame();
    // No FingerUp comes before this press. One frame cannot show both the end of the old touch and
    // the start of the new one for the same id, so the new press is held over: the count stays 1,
    // first Ended, then Began at (40, 40).
    Input::FingerDown(1, {40, 40});
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(40, 40));
}

TEST_F(InputTest, KeyEdgesLastExactlyOneFrame) {
    struct Frame {
        std::vector<bool> events;  // presses (true) and releases (false) of Space before the frame
        // Held is the state after the frame's last event, while down and up tell whether an edge
        // happened during the frame. A press and release in one frame therefore gives held false
        // with both down and up true.
        bool held, down, up;
    };
    struct Case {
        const char* name;
        std::vector<Frame> frames;
    };
    const Case cases[] = {
        {"press, hold, release",
         {{{true}, true, true, false},
          {{}, true, false, false},
          {{false}, false, false, true},
          {{}, false, false, false}}},
        {"repeats while held make no new press",
         {{{true}, true, true, false}, {{true, true}, true, false, false}}},
        {"press and release within one frame",
         {{{true, false}, false, true, true}, {{}, false, false, false}}},
        {"a release without a press is no edge", {{{false}, false, false, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input::Reset();
        for (size_t f = 0; f < c.frames.size(); ++f) {
            const Frame& frame = c.frames[f];
            // Events go in list order, which matters for {true, false}: the reverse order would
            // leave the key held.
            for (bool pressed : frame.events) Input::KeyEvent(Key::Space, pressed);
            Input::BeginFrame();
            EXPECT_EQ(Input::GetKey(Key::Space), frame.held) << "frame " << f;
            EXPECT_EQ(Input::GetKeyDown(Key::Space), frame.down) << "frame " << f;
            EXPECT_EQ(Input::GetKeyUp(Key::Space), frame.up) << "frame " << f;
            // Left never receives an event here, so any true answer would mean that state leaks
            // between keys.
            EXPECT_FALSE(Input::GetKey(Key::Left) || Input::GetKeyDown(Key::Left) ||
                         Input::GetKeyUp(Key::Left))
                << "other keys are untouched";
        }
    }
}

TEST_F(InputTest, MouseButtonEdgesLastOneFrameAndTrackThePointer) {
    // Button events carry the pointer position too, so mousePosition is right even though no
    // MouseMove came first.
    Input::MouseButton(0, true, {30, 40});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::mousePosition(), Vector2(30, 40));

    Input::MouseMove({35, 45});
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(35, 45));

    // One button is released and another pressed before the same frame, which checks that edges
    // are kept per button.
    Input::MouseButton(0, false, {36, 46});
    Input::MouseButton(1, true, {36, 46});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
}

TEST_F(InputTest, ResetForgetsEverything) {
    Input::FingerDown(1, {5, 5});
    Input::KeyEvent(Key::Left, true);
    Input::MouseButton(2, true, {9, 9});
    Input::BeginFrame();
    // No BeginFrame follows, so this press is still queued when Reset runs. Finger 1, Left and
    // button 2 were already applied, so both the queue and the applied state are covered.
    Input::FingerDown(2, {6, 6});
    Input::Reset();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKey(Key::Left));
    EXPECT_FALSE(Input::GetKeyDown(Key::Left));
    EXPECT_FALSE(Input::GetMouseButton(2));
    EXPECT_EQ(Input::mousePosition(), Vector2(0, 0));
    EXPECT_EQ(Input::pendingEventCount(), 0);
    // A press left in the queue, or a key whose release was noted by Reset, would surface in this
    // frame.
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0) << "a finger pressed before the reset is forgotten";
    EXPECT_FALSE(Input::GetKeyUp(Key::Left)) << "no release edge for a key the reset let go";
}

// Recorded events replayed through Feed give the same frames as the live events did.
TEST_F(InputTest, PendingEventsReplayedThroughFeedReproduceTheFrame) {
    Input::FingerDown(4, {1, 2});
    Input::FingerMove(4, {3, 2});
    Input::KeyEvent(Key::Up, true);
    Input::MouseButton(0, true, {7, 8});
    ASSERT_EQ(Input::pendingEventCount(), 4);
    std::vector<InputEvent> recorded;
    // The copy must be made before BeginFrame, which empties the queue.
    for (int i = 0; i < Input::pendingEventCount(); ++i) recorded.push_back(Input::PendingEvent(i));
    Input::BeginFrame();
    EXPECT_EQ(Input::pendingEventCount(), 0);
    // A copy rather than a reference, because it is compared after Input has been reset and filled
    // again.
    const Touch live = Input::GetTouch(0);

    Input::Reset();
    for (const InputEvent& e : recorded) Input::Feed(e);
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, live.fingerId);
    EXPECT_EQ(Input::GetTouch(0).position, live.position);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetKeyDown(Key::Up));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(7, 8));
}

// Swipe classification and the per-frame touch handling of the run controller, fed through the input
// layer exactly as a finger would be. The gestures go to a recording run state.
#include <gtest/gtest.h>

#include <vector>

#include "core/character_state.h"
#include "core/game.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/time.h"
#include "tests/app/game_fixture.h"

namespace {

// A run state that only writes down what reached it, with the number of the frame it arrived in.
class RecordingState : public CharacterState {
  public:
    void HandleSwipe(SwipeDir dir) override {
        swipes.push_back(dir);
        swipeFrames.push_back(*frame);
    }
    void HandleDoubleTap() override { doubleTapFrames.push_back(*frame); }

    const int* frame = nullptr;
    std::vector<SwipeDir> swipes;
    std::vector<int> swipeFrames;
    std::vector<int> doubleTapFrames;
};

constexpr int kFinger = 3;

class SwipeInput : public game_test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        if (HasFatalFailure()) return;
        recorder = &app_->scene()->CreateObject("RecordingState").AddComponent<RecordingState>();
        recorder->frame = &frame;
        game->characterState = recorder;
        cam = Camera::main();
        ASSERT_NE(cam, nullptr);
    }

    // One frame of input handling: the frame's input is latched, the clock advances and the controller
    // looks at the touches. The rest of the scene is not stepped, so nothing else reads the touches.
    void Frame() {
        ++frame;
        Input::BeginFrame();
        Time::Advance(game_test::kFrame);
        game->HandleControls();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // A touch that begins in one frame and lifts in the next without moving.
    void Tap(Vector2 at = {270.0f, 480.0f}) {
        Input::FingerDown(kFinger, at);
        Frame();
        Input::FingerUp(kFinger, at);
        Frame();
    }
    // World distance between two screen points projected at depth 2, as the recognition measures it.
    [[nodiscard]] float ProjectedDistance(Vector2 a, Vector2 b) const {
        return glm::distance(cam->ScreenToWorldPoint(Vector3(a, 2.0f)),
                             cam->ScreenToWorldPoint(Vector3(b, 2.0f)));
    }
    [[nodiscard]] SwipeDir Classify(Vector2 from, Vector2 to) const {
        Swipe s;
        s.start = Vector3(from, 0.0f);
        s.end = Vector3(to, 0.0f);
        return game->AnalyzeSwipe(s);
    }

    int frame = 0;
    RecordingState* recorder = nullptr;
    Camera* cam = nullptr;
};

TEST_F(SwipeInput, ClassifiesByTheDominantAxisWithTiesToTheEarlierDirection) {
    const Vector2 o(270.0f, 400.0f);
    const struct {
        Vector2 d;
        SwipeDir expected;
        const char* what;
    } cases[] = {
        {{10.0f, 50.0f}, SwipeDir::Up, "up with a sideways drift"},
        {{-10.0f, 50.0f}, SwipeDir::Up, "up with a drift the other way"},
        {{10.0f, -50.0f}, SwipeDir::Down, "down with a drift"},
        {{-50.0f, 10.0f}, SwipeDir::Left, "left with a drift"},
        {{50.0f, -10.0f}, SwipeDir::Right, "right with a drift"},
        {{-40.0f, 40.0f}, SwipeDir::Up, "exact up-left diagonal"},
        {{40.0f, 40.0f}, SwipeDir::Up, "exact up-right diagonal"},
        {{-40.0f, -40.0f}, SwipeDir::Down, "exact down-left diagonal"},
        {{40.0f, -40.0f}, SwipeDir::Down, "exact down-right diagonal"},
        {{0.0f, 0.0f}, SwipeDir::None, "no movement"},
        {{3.0f, 1.0f}, SwipeDir::None, "below the minimum distance"},
    };
    for (const auto& c : cases) EXPECT_EQ(Classify(o, o + c.d), c.expected) << c.what;
}

TEST_F(SwipeInput, TheMinimumDistanceIsMeasuredAtDepthTwoInFrontOfTheCamera) {
    const Vector2 o(270.0f, 400.0f);
    // Pixels per world unit at depth 2 for this camera, then swipes just short of and just past the minimum.
    const float unitsPerPixel = ProjectedDistance(o, o + Vector2(0.0f, 100.0f)) / 100.0f;
    const float thresholdPixels = game->swipe.distanceMin / unitsPerPixel;
    ASSERT_GT(thresholdPixels, 2.0f);
    EXPECT_EQ(Classify(o, o + Vector2(0.0f, 0.95f * thresholdPixels)), SwipeDir::None);
    EXPECT_EQ(Classify(o, o + Vector2(0.0f, 1.05f * thresholdPixels)), SwipeDir::Up);
    EXPECT_EQ(Classify(o, o - Vector2(0.95f * thresholdPixels, 0.0f)), SwipeDir::None);
    EXPECT_EQ(Classify(o, o - Vector2(1.05f * thresholdPixels, 0.0f)), SwipeDir::Left);
}

TEST_F(SwipeInput, ASwipeIsDeliveredDuringTheMovementOnTheFirstFrameItIsLongEnough) {
    const Vector2 start(270.0f, 300.0f);
    const Vector2 stepPerFrame(0.5f, 4.0f);
    Input::FingerDown(kFinger, start);
    Frame();
    const float lastTapBefore = game->lastTapTime;
    int expectedFrame = -1;
    Vector2 at = start;
    for (int i = 0; i < 60 && recorder->swipes.empty(); ++i) {
        at += stepPerFrame;
        Input::FingerMove(kFinger, at);
        Frame();
        if (expectedFrame < 0 && ProjectedDistance(start, at) >= game->swipe.distanceMin)
            expectedFrame = frame;
    }
    ASSERT_EQ(recorder->swipes, (std::vector<SwipeDir>{SwipeDir::Up}));
    EXPECT_EQ(recorder->swipeFrames[0], expectedFrame)
        << "delivered late, or before the distance was reached";
    EXPECT_GT(expectedFrame, 3) << "the steps are meant to take several frames to reach the distance";

    // The same finger goes on moving, then lifts: one swipe per touch, and the lift is no tap.
    for (int i = 0; i < 10; ++i) {
        at += Vector2(-20.0f, 0.0f);
        Input::FingerMove(kFinger, at);
        Frame();
    }
    Input::FingerUp(kFinger, at);
    Frame();
    Frames(3);
    EXPECT_EQ(recorder->swipes.size(), 1u);
    EXPECT_EQ(game->lastTapTime, lastTapBefore);
}

TEST_F(SwipeInput, TwoQuickTapsMakeOneDoubleTapAndAThirdStartsANewCount) {
    Tap();
    Frames(4);
    const int secondBegins = frame + 1;
    Tap();
    ASSERT_EQ(recorder->doubleTapFrames, (std::vector<int>{secondBegins}))
        << "the double tap fires as the second touch begins";
    Frames(2);
    Tap();  // a third quick tap: the first of a new count
    EXPECT_EQ(recorder->doubleTapFrames.size(), 1u);
    Frames(2);
    Tap();  // and its second
    EXPECT_EQ(recorder->doubleTapFrames.size(), 2u);
    EXPECT_TRUE(recorder->swipes.empty());
}

TEST_F(SwipeInput, TheDoubleTapWindowIsAQuarterSecondFromTheFirstTouch) {
    // Frames from the first touch's beginning to the second's.
    const struct {
        int gapFrames;
        size_t doubleTaps;
    } cases[] = {{2, 1}, {8, 1}, {14, 1}, {17, 0}, {30, 0}};
    for (const auto& c : cases) {
        recorder->doubleTapFrames.clear();
        Frames(40);  // let any earlier window run out
        Tap();
        Frames(c.gapFrames - 2);
        Tap();
        EXPECT_EQ(recorder->doubleTapFrames.size(), c.doubleTaps) << c.gapFrames << " frames apart";
    }
}

TEST_F(SwipeInput, ADragDoesNotCountTowardADoubleTap) {
    const Vector2 at(270.0f, 480.0f);
    Input::FingerDown(kFinger, at);
    Frame();
    Input::FingerMove(kFinger, at + Vector2(1.0f, 0.0f));  // beyond the drag threshold, far below a swipe
    Frame();
    Input::FingerUp(kFinger, at + Vector2(1.0f, 0.0f));
    Frame();
    Tap();
    EXPECT_TRUE(recorder->doubleTapFrames.empty()) << "the dragged touch was counted as a tap";
    EXPECT_TRUE(recorder->swipes.empty());
    Tap();
    EXPECT_EQ(recorder->doubleTapFrames.size(), 1u) << "the two taps after the drag make a double tap";
}

TEST_F(SwipeInput, ASecondTouchThatSwipesDeliversBothTheDoubleTapAndTheSwipe) {
    const Vector2 at(270.0f, 480.0f);
    Tap(at);
    Input::FingerDown(kFinger, at);
    Frame();
    EXPECT_EQ(recorder->doubleTapFrames.size(), 1u);
    Input::FingerMove(kFinger, at + Vector2(-150.0f, 0.0f));
    Frame();
    EXPECT_EQ(recorder->swipes, (std::vector<SwipeDir>{SwipeDir::Left}));
    Input::FingerUp(kFinger, at + Vector2(-150.0f, 0.0f));
    Frame();
    EXPECT_EQ(recorder->doubleTapFrames.size(), 1u);
}

TEST_F(SwipeInput, AShortTouchEndingWithoutASwipeIsATap) {
    game->wasButtonClicked = true;
    const Vector2 at(270.0f, 480.0f);
    Input::FingerDown(kFinger, at);
    Frame();
    Input::FingerMove(kFinger, at + Vector2(2.0f, 1.0f));  // a wobble, well short of a swipe
    Frame();
    Input::FingerUp(kFinger, at + Vector2(2.0f, 1.0f));
    Frame();
    EXPECT_EQ(game->lastTapTime, Time::time()) << "the tap time is the frame the touch ended";
    EXPECT_FALSE(game->wasButtonClicked);
    EXPECT_TRUE(recorder->swipes.empty());
}

TEST_F(SwipeInput, GesturesWithoutARunStateAreNotDelivered) {
    game->characterState = nullptr;
    const float lastTapBefore = game->lastTapTime;
    game->wasButtonClicked = true;
    Tap();
    Input::FingerDown(kFinger, {270.0f, 480.0f});
    Frame();
    Input::FingerMove(kFinger, {270.0f, 700.0f});
    Frame();
    Input::FingerUp(kFinger, {270.0f, 700.0f});
    Frame();
    EXPECT_TRUE(recorder->swipes.empty());
    EXPECT_TRUE(recorder->doubleTapFrames.empty());
    EXPECT_EQ(game->lastTapTime, lastTapBefore);
    EXPECT_TRUE(game->wasButtonClicked);
}

TEST_F(SwipeInput, WhilePausedNothingIsRecognisedAndTheDoubleTapWindowStandsStill) {
    Tap();  // opens the window
    const float windowLeft = game->doubleTapDelay;
    ASSERT_GT(windowLeft, 0.0f);
    const float lastTapBefore = game->lastTapTime;
    game->TriggerPause(true);
    Input::FingerDown(kFinger, {270.0f, 300.0f});
    Frame();
    Input::FingerMove(kFinger, {270.0f, 700.0f});
    Frame();
    Input::FingerUp(kFinger, {270.0f, 700.0f});
    Frame();
    Tap();
    Input::KeyEvent(Key::Left, true);
    Frame();
    Input::KeyEvent(Key::Left, false);
    Frames(60);
    EXPECT_TRUE(recorder->swipes.empty());
    EXPECT_TRUE(recorder->doubleTapFrames.empty());
    EXPECT_EQ(game->lastTapTime, lastTapBefore);
    EXPECT_EQ(game->doubleTapDelay, windowLeft) << "the window ran while paused";
    EXPECT_EQ(game->touchCount, 1);

    game->TriggerPause(false);
    Tap();
    EXPECT_EQ(recorder->doubleTapFrames.size(), 1u) << "the tap before the pause still counts after it";
}

TEST_F(SwipeInput, ATouchBegunWhilePausedDoesNotContinueTheTouchBeforeIt) {
    // A tap on the right leaves its touch tracked (no swipe came of it).
    Tap({450.0f, 480.0f});
    Frames(30);
    // A finger goes down on the left during the pause and is still moving when the game runs again.
    game->TriggerPause(true);
    Input::FingerDown(kFinger, {100.0f, 480.0f});
    Frame();
    game->TriggerPause(false);
    Input::FingerMove(kFinger, {100.0f, 500.0f});
    Frame();
    Input::FingerMove(kFinger, {130.0f, 520.0f});
    Frame();
    Input::FingerUp(kFinger, {130.0f, 520.0f});
    Frame();
    EXPECT_TRUE(recorder->swipes.empty())
        << "measured from the tap before the pause, it read as a left swipe";
    // The next touch is a swipe of its own again.
    Input::FingerDown(kFinger, {270.0f, 300.0f});
    Frame();
    Input::FingerMove(kFinger, {270.0f, 700.0f});
    Frame();
    Input::FingerUp(kFinger, {270.0f, 700.0f});
    Frame();
    EXPECT_EQ(recorder->swipes, std::vector<SwipeDir>{SwipeDir::Up});
}

TEST_F(SwipeInput, KeysReachTheRunStateAsSwipesAndTheDoubleTap) {
    const struct {
        Key key;
        SwipeDir dir;
    } swipes[] = {{Key::Up, SwipeDir::Up},       {Key::W, SwipeDir::Up},      {Key::Down, SwipeDir::Down},
                  {Key::S, SwipeDir::Down},      {Key::Left, SwipeDir::Left}, {Key::A, SwipeDir::Left},
                  {Key::Right, SwipeDir::Right}, {Key::D, SwipeDir::Right}};
    for (const auto& c : swipes) {
        recorder->swipes.clear();
        Input::KeyEvent(c.key, true);
        Frame();
        Frames(2);  // held: one gesture per press
        Input::KeyEvent(c.key, false);
        Frame();
        EXPECT_EQ(recorder->swipes, (std::vector<SwipeDir>{c.dir})) << "key " << static_cast<int>(c.key);
    }
    Input::KeyEvent(Key::Space, true);
    Frame();
    Input::KeyEvent(Key::Space, false);
    Frame();
    EXPECT_EQ(recorder->doubleTapFrames.size(), 1u);
}

}  // namespace

// The game played with a phone's fingers: SDL finger events, built as the system sends them (normalised
// positions, y down, several fingers), go through the translator the window feeds every event through,
// and the real game is stepped. Swipes steer, a double tap puts on a board, a tap presses a menu button;
// a second finger and SDL's mouse made from the touch change nothing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/sdl_events.h"
#include "platform/ui/ui_button.h"
#include "powerups/character_attachment_collection.h"
#include "powerups/helmet.h"
#include "tests/app/game_fixture.h"

namespace {

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = 1.0f;
    return e;
}

// The mouse events SDL makes up from a touch when its hint lets it.
SDL_Event TouchMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = SDL_TOUCH_MOUSEID;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = SDL_TOUCH_MOUSEID;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

class TouchScenario : public game_test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        if (HasFatalFailure()) return;
        // The headless frame is the window: 540x960, one window point per pixel.
        events.SetGeometry(Screen::width(), Screen::height(), Screen::width(), Screen::height());
    }
    // Hands the events to the game as the window would between two frames, then steps one frame.
    void Send(std::initializer_list<SDL_Event> list) {
        for (const SDL_Event& e : list) events.Translate(e);
        Step();
    }
    // A finger that goes down at (x, y), travels by (dx, dy) in a few frames and lifts.
    void SwipeFinger(SDL_FingerID finger, float x, float y, float dx, float dy) {
        Send({Finger(SDL_FINGERDOWN, finger, x, y)});
        for (int i = 1; i <= 4; ++i)
            Send({Finger(SDL_FINGERMOTION, finger, x + dx * static_cast<float>(i) / 4.0f,
                         y + dy * static_cast<float>(i) / 4.0f)});
        Send({Finger(SDL_FINGERUP, finger, x + dx, y + dy)});
    }
    void TapFinger(SDL_FingerID finger, float x, float y) {
        Send({Finger(SDL_FINGERDOWN, finger, x, y)});
        Send({Finger(SDL_FINGERUP, finger, x, y)});
    }
    void RunPastTheStartStumble() {
        StartRunningSettled();
        ASSERT_TRUE(StepUntil([this] { return !character->IsStumbling(); }, 600));
        Step(5);
    }
    bool LaneChangeDone() {
        return StepUntil([this] { return character->scheduler().Empty(); }, 120);
    }

    SdlEventTranslator events;
};

TEST_F(TouchScenario, SwipesInEachDirectionSteerTheRunner) {
    RunPastTheStartStumble();
    const int start = character->trackIndexTarget;
    SwipeFinger(11, 0.5f, 0.6f, -0.2f, 0.0f);
    EXPECT_EQ(character->trackIndexTarget, start - 1) << "a swipe to the left";
    ASSERT_TRUE(LaneChangeDone());
    SwipeFinger(12, 0.5f, 0.6f, 0.2f, 0.0f);
    EXPECT_EQ(character->trackIndexTarget, start) << "a swipe to the right";
    ASSERT_TRUE(LaneChangeDone());

    // Up on the screen is toward smaller normalised y.
    SwipeFinger(13, 0.5f, 0.7f, 0.0f, -0.2f);
    EXPECT_TRUE(character->IsJumping()) << "a swipe up";
    ASSERT_TRUE(StepUntil([this] { return character->IsGrounded.Value() && !character->IsJumping(); }, 240));
    SwipeFinger(14, 0.5f, 0.4f, 0.0f, 0.2f);
    EXPECT_TRUE(character->IsRolling()) << "a swipe down";
}

TEST_F(TouchScenario, ADoubleTapPutsOnABoardAndOneTapWithItsMadeUpMouseDoesNot) {
    RunPastTheStartStumble();
    PlayerInfo::Instance().SetUpgradeAmount(PropType::helmet, 3);
    Helmet& helmet = game->Attachment().helmet();
    // One tap, with the mouse button SDL makes up from it around the finger's events: one touch, no board.
    Send({Finger(SDL_FINGERDOWN, 21, 0.5f, 0.5f), TouchMouse(SDL_MOUSEBUTTONDOWN, 270, 480)});
    EXPECT_EQ(Input::touchCount(), 1) << "the made-up mouse is not a second finger";
    Send({Finger(SDL_FINGERUP, 21, 0.5f, 0.5f), TouchMouse(SDL_MOUSEBUTTONUP, 270, 480)});
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    // SDL's touches made from the mouse are not fingers either.
    Send({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)});
    EXPECT_EQ(Input::touchCount(), 0);
    Send({Finger(SDL_FINGERUP, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)});
    EXPECT_FALSE(helmet.isActive);
    Step(30);  // the double-tap window has closed

    TapFinger(22, 0.5f, 0.5f);
    TapFinger(23, 0.52f, 0.5f);
    EXPECT_TRUE(helmet.isActive) << "two quick taps put on a board";
    EXPECT_EQ(PlayerInfo::Instance().GetUpgradeAmount(PropType::helmet), 2);
}

TEST_F(TouchScenario, ASecondFingerIsNeverLookedAt) {
    RunPastTheStartStumble();
    const int start = character->trackIndexTarget;
    // The first finger rests on the screen while a second one swipes.
    Send({Finger(SDL_FINGERDOWN, 31, 0.3f, 0.8f)});
    SwipeFinger(32, 0.6f, 0.5f, -0.25f, 0.0f);
    Step(3);
    EXPECT_EQ(character->trackIndexTarget, start);
    EXPECT_TRUE(character->scheduler().Empty()) << "no lane change from the second finger";
    // Once the first lifts, a new touch steers again.
    Send({Finger(SDL_FINGERUP, 31, 0.3f, 0.8f)});
    SwipeFinger(33, 0.5f, 0.5f, 0.25f, 0.0f);
    EXPECT_EQ(character->trackIndexTarget, start + 1);
}

TEST_F(TouchScenario, TappingTheMainMenusPlayButtonStartsARun) {
    UIButton* play = UIButton::Find("PlayButton");
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(play->laidOut());
    const UIRect r = play->screenRect();
    const Vector2 c = (r.min + r.max) * 0.5f;
    // A touch beside the button presses nothing.
    TapFinger(41, 0.02f, 0.5f);
    Step(2);
    EXPECT_TRUE(game->IsInTopMenu.Value());
    // UI rects are y down like SDL's normalised positions.
    TapFinger(42, c.x / static_cast<float>(Screen::width()), c.y / static_cast<float>(Screen::height()));
    ASSERT_TRUE(
        StepUntil([] { return UIScreenController::Instance()->GetTopScreenName() == "IngameUI"; }, 60))
        << "the play button did not take the tap";
    EXPECT_TRUE(StepUntil([this] { return game->IsRunningStateCurrent(); }, 600));
}

// Positions nobody can place and positions past the edges of the window: nothing is pressed at NaN, an
// edge is where the finger is held.
TEST_F(TouchScenario, HostileFingerPositionsAreDroppedOrHeldToTheEdges) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Send({Finger(SDL_FINGERDOWN, 51, nan, 0.5f)});
    EXPECT_EQ(Input::touchCount(), 0);
    Send({Finger(SDL_FINGERDOWN, 52, 1.5f, -0.5f)});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position,
              Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())));
    Send({Finger(SDL_FINGERUP, 52, nan, nan)});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled) << "a lift nobody can place cancels";
}

}  // namespace

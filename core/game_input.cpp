// The run controller's touch handling: swipes recognised while the finger moves, taps and double taps.
// Keyboard keys enter through the same gesture calls, as swipes and as the double tap.
#include "core/game.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/time.h"
#include "profile/key_bindings.h"

// The minimum length is tested between the two touch points projected into the world at depth 2,
// so distanceMin is in world units, not pixels. Without a main camera that test is skipped and any
// movement along an axis can count as a swipe.
SwipeDir Game::AnalyzeSwipe(const Swipe& s) const {
    if (Camera* cam = Camera::main()) {
        const Vector3 a = cam->ScreenToWorldPoint(Vector3(s.start.x, s.start.y, 2.0f));
        const Vector3 b = cam->ScreenToWorldPoint(Vector3(s.end.x, s.end.y, 2.0f));
        if (glm::distance(a, b) < swipe.distanceMin) return SwipeDir::None;
    }
    // The direction is the axis with the largest dot product. For d = (30, -50), Down scores 50
    // and Right 30, so the result is Down. The score starts at 0 and must be exceeded, so a zero
    // vector gives None, and on a tie the earlier table entry wins.
    const Vector3 d = s.end - s.start;
    SwipeDir best = SwipeDir::None;
    float score = 0.0f;
    const struct {
        Vector3 axis;
        SwipeDir dir;
    } axes[] = {{Vec3::up, SwipeDir::Up},
                {Vec3::down, SwipeDir::Down},
                {-Vec3::right, SwipeDir::Left},
                {Vec3::right, SwipeDir::Right}};
    for (const auto& a : axes) {
        const float dot = glm::dot(d, a.axis);
        if (dot > score) {
            best = a.dir;
            score = dot;
        }
    }
    return best;
}

void Game::HandleKeyboardGestures() {
    if (!characterState) return;  // outside a run no state takes gestures
    // The player's chosen keys (the arrows and WASD unless changed in the settings).
    static constexpr struct {
        KeyAction action;
        SwipeDir dir;
    } kMoves[] = {{KeyAction::Jump, SwipeDir::Up},
                  {KeyAction::Roll, SwipeDir::Down},
                  {KeyAction::Left, SwipeDir::Left},
                  {KeyAction::Right, SwipeDir::Right}};
    for (const auto& m : kMoves)
        if (KeyBindings::Pressed(m.action) && characterState) characterState->HandleSwipe(m.dir);
    if (KeyBindings::Pressed(KeyAction::Action) && characterState) characterState->HandleDoubleTap();
}

void Game::HandleControls() {
    const float dt = Time::deltaTime();
    // The double-tap window runs down before the pause check. Once it has reached zero, the next
    // call forgets the pending tap.
    if (doubleTapDelay <= 0.0f) {
        doubleTapDelay = 0.0f;
        touchCount = 0;
    } else {
        doubleTapDelay -= dt;
    }
    if (isPaused()) {
        // A touch that begins while paused is ignored for good: it must not carry on the previous touch's
        // swipe, which would be classified from where that one began once the game runs again.
        if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began) swipeActive_ = false;
        return;
    }
    HandleKeyboardGestures();
    if (Input::touchCount() == 0) return;
    const Touch& touch = Input::GetTouch(0);
    const Vector3 position(touch.position.x, touch.position.y, 0.0f);
    const float now = Time::time();

    if (touch.phase == TouchPhase::Began) {
        if (!currentSwipe) currentSwipe = std::make_unique<Swipe>();
        *currentSwipe = Swipe{position, position, now, now};
        swipeActive_ = true;
        if (touchCount == 0) {
            touchCount = 1;
            doubleTapDelay = 0.25f;
        } else {
            // A second touch that begins before the count is cleared is the double tap. It fires
            // as the finger lands, and the count returns to 0 so a third touch starts a new pair.
            touchCount += 1;
            if (touchCount >= 2) {
                if (characterState) characterState->HandleDoubleTap();
                touchCount = 0;
            }
        }
    }
    if (touch.phase == TouchPhase::Moved) {
        // Movement adds up across frames, so a slow drag also cancels the pending tap once the
        // squared length passes 0.1.
        delta += touch.deltaPosition;
        if (glm::dot(delta, delta) > 0.1f) touchCount = 0;
    }
    const bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    // The swipe is classified again on each move, from the start of the touch to the current
    // position, and fires as soon as a direction is found. Clearing swipeActive_ then limits one
    // touch to one swipe.
    if ((touch.phase == TouchPhase::Moved || ended) && swipeActive_) {
        if (touch.phase == TouchPhase::Ended) delta = Vector2(0.0f);
        currentSwipe->endTime = now;
        currentSwipe->end = position;
        const SwipeDir result = AnalyzeSwipe(*currentSwipe);
        if (result != SwipeDir::None) {
            if (characterState) characterState->HandleSwipe(result);
            swipeActive_ = false;
        }
    }
    // Still active here means that the block above found no direction, so the finished touch is
    // recorded as a tap.
    if (touch.phase == TouchPhase::Ended && swipeActive_) {
        currentSwipe->endTime = now;
        currentSwipe->end = position;
        if (AnalyzeSwipe(*currentSwipe) == SwipeDir::None && characterState) {
            wasButtonClicked = false;
            lastTapTime = now;
        }
    }
}

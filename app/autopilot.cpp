#include "app/autopilot.h"
#include "app/autopilot_steering.h"

#include "character/character.h"
#include "core/game.h"
#include "platform/input.h"
#include "platform/time.h"
#include <algorithm>

namespace {
constexpr int kFinger = 77;
}

float Autopilot::Uniform() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) * (1.0f / 16777216.0f);
}

void Autopilot::Tap() {
    start_ = Vector2(Screen::width() * 0.5f, Screen::height() * 0.5f);
    Input::FingerDown(kFinger, start_);
    dir_ = SwipeDir::None;
    phase_ = 2;  // lift on the next frame
}

void Autopilot::StartSwipe(SwipeDir dir) {
    dir_ = dir;
    start_ = Vector2(Screen::width() * 0.5f, Screen::height() * 0.4f);
    Input::FingerDown(kFinger, start_);
    phase_ = 1;
}

void Autopilot::Feed() {
    Game* game = Game::Instance();
    if (!game) return;
    const float now = Time::unscaledTime();
    if (phase_ == 1) {
        // Far enough on the first movement to be recognised as a swipe at once.
        const float d = 0.12f * static_cast<float>(Screen::height());
        Vector2 offset(0.0f);
        switch (dir_) {
            case SwipeDir::Up: offset = {0.0f, d}; break;
            case SwipeDir::Down: offset = {0.0f, -d}; break;
            case SwipeDir::Left: offset = {-d, 0.0f}; break;
            case SwipeDir::Right: offset = {d, 0.0f}; break;
            case SwipeDir::None: break;
        }
        Input::FingerMove(kFinger, start_ + offset);
        phase_ = 2;
        return;
    }
    if (phase_ == 2) {
        Input::FingerUp(kFinger, start_);
        phase_ = 0;
        return;
    }
    if (game->IsInTopMenu.Value() && !game->IsInGame.Value()) {
        if (menuSince_ < 0.0f) menuSince_ = now;
        if (now - menuSince_ > 0.5f) {
            menuSince_ = -1.0f;
            Tap();  // the menu's Play
        }
        return;
    }
    menuSince_ = -1.0f;
    if (!game->GetCharacterState() || game->isPaused()) return;
    Character* character = game->character;
    if (!character) return;
    // One gesture at a time, and a short breath between gestures as a human thumb needs.
    if (Time::time() < nextActionTime_) return;
    SwipeDir dir = steering_.Decide(*character, game->currentSpeed, skill_, Uniform());
    if (dir == SwipeDir::None && Uniform() < (1.0f - skill_) * 0.03f) {
        // A restless thumb: now and then a gesture for no reason, more often the worse the player.
        dir = static_cast<SwipeDir>(std::min(3, static_cast<int>(Uniform() * 4.0f)));
        const int lane = character->trackIndexTarget;
        const bool intoWall = (dir == SwipeDir::Left && lane == 0) || (dir == SwipeDir::Right && lane == 2);
        if (intoWall && Uniform() < skill_) dir = dir == SwipeDir::Left ? SwipeDir::Right : SwipeDir::Left;
    }
    if (dir == SwipeDir::None) return;
    nextActionTime_ = Time::time() + 0.12f;
    StartSwipe(dir);
}

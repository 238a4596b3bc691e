#include "app/autopilot.h"

#include "character/character.h"
#include "core/game.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/time.h"
#include "ui/ui_screen_controller.h"

namespace {
constexpr int kFinger = 77;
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
            if (UIScreenController* ui = UIScreenController::Instance()) ui->OnPlayButton();
        }
        return;
    }
    menuSince_ = -1.0f;
    if (!game->GetCharacterState() || game->isPaused()) return;
    if (Time::time() < nextActionTime_) return;
    // A restless but not frantic player: a gesture every 0.4 to 1.6 seconds.
    nextActionTime_ = Time::time() + Random::Range(0.4f, 1.6f) * (1.5f - 0.5f * skill_);
    SwipeDir pick = static_cast<SwipeDir>(Random::Range(0, 4));
    // A skilled player rarely steers into the wall beside the outer lanes.
    const int lane = game->character ? game->character->trackIndexTarget : 1;
    const bool intoWall = (pick == SwipeDir::Left && lane == 0) || (pick == SwipeDir::Right && lane == 2);
    if (intoWall && Random::Value() < skill_) pick = pick == SwipeDir::Left ? SwipeDir::Right : SwipeDir::Left;
    StartSwipe(pick);
}

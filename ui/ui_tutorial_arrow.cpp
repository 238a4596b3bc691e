#include "ui/ui_tutorial_arrow.h"

#include <algorithm>
#include <cmath>

#include "core/game.h"
#include "platform/math.h"
#include "platform/time.h"
#include "platform/ui/ui_sprite.h"
#include "track/tutorial.h"
#include "ui/ui_base_screen.h"

void UITutorialArrow::LoadFields(const SceneFields& f) {
    f.Read("travel", travel);
}

void UITutorialArrow::Awake() {
    if (Transform* t = UIBaseScreen::FindObject(transform(), "TutorialArrow")) {
        arrow_ = t->gameObject.GetComponent<UISprite>();
        if (arrow_) {
            home_ = arrow_->position;
            arrow_->gameObject().SetActive(false);
        }
    }
    token_ =
        Tutorial::OnShowArrow.Subscribe([this](float degrees, float seconds) { Show(degrees, seconds); });
}

UITutorialArrow::~UITutorialArrow() {
    if (token_) Tutorial::OnShowArrow.Unsubscribe(token_);
}

void UITutorialArrow::OnDisable() {
    // The display went away (pause, save-me, the menu): the hint with it.
    remaining_ = 0.0f;
    if (arrow_) arrow_->gameObject().SetActive(false);
}

void UITutorialArrow::Show(float degrees, float seconds) {
    if (!arrow_ || !gameObject().activeInHierarchy()) return;  // only over the running display
    const float r = degrees * Mathf::Deg2Rad;
    // Counter-clockwise from up on the screen, whose y grows downwards.
    direction_ = Vector2(-std::sin(r), -std::cos(r));
    // The arrow image points left: turned clockwise by 90 degrees less the direction.
    arrow_->rotation = 90.0f - degrees;
    duration_ = std::max(seconds, 0.1f);
    remaining_ = duration_;
    arrow_->position = home_ - direction_ * (travel * 0.5f);
    arrow_->alpha = 0.0f;
    arrow_->gameObject().SetActive(true);
}

void UITutorialArrow::Update() {
    if (!arrow_ || remaining_ <= 0.0f) return;
    const Game* game = Game::Instance();
    // A crash sending the runner back to the checkpoint ends the hint too: no swipe counts until it runs
    // again.
    if (!game || !IsInRun(game->Phase()) || game->isPaused() || game->goingBackToCheckpoint) {
        remaining_ = 0.0f;
        arrow_->gameObject().SetActive(false);
        return;
    }
    remaining_ -= Time::deltaTime();
    if (remaining_ <= 0.0f) {
        arrow_->gameObject().SetActive(false);
        return;
    }
    const float t = 1.0f - remaining_ / duration_;
    arrow_->position = home_ + direction_ * (travel * (t - 0.5f));
    // In quickly, out at the end.
    arrow_->alpha = std::min({1.0f, t * 5.0f, (1.0f - t) * 4.0f});
}

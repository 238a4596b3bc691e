/*
 * Pauses the run when shown and can hold the resume button back for a while. The button's
 * interactable flag doubles as the waiting state: WaitBeforeResume clears it and sets a deadline,
 * IsWaiting reads it, and Update sets it again once the deadline has passed.
 */
#include "ui/pause_screen.h"

#include <cmath>

#include "character/character.h"
#include "core/game.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/ui/ui_button.h"
#include "progression/tasks_manager.h"
#include "store/brume_sdk.h"
#include "ui/settings_popup.h"
#include "ui/ui_screen_controller.h"

void PauseScreen::Init() {
    resumeButton_ = Find<UIButton>("ResumeButton");
    if (UIButton* menu = Find<UIButton>("MainMenuButton"))
        menu->OnClick.Subscribe([] {
            if (UIScreenController* ui = UIScreenController::Instance()) ui->GoToMainMenuFromGame();
        });
}

void PauseScreen::Show() {
    UIBaseScreen::Show();
    BrumeSdk::Instance().ShowBanner();
    BrumeSdk::Instance().ShowAd();
    SettingsPopup::IsInPause = true;
    // Showing the screen cancels a wait, so WaitBeforeResume has to be called after Show to have
    // an effect.
    resumeAllowedAt_ = 0.0f;
    Game* game = Game::Instance();
    if (!game) return;
    game->TriggerPause(true);
    if (Character* c = game->character) {
        // The stay in the current lane is reported in whole seconds, so 7.8 counts as 7. The stamp
        // then restarts, or the next pause would report the same stretch again.
        TasksManager::Instance().PlayerDidThis(
            TaskTarget::StayInOneLane, static_cast<int>(std::floor(Time::time() - c->sameLaneTimeStamp)), -1);
        c->sameLaneTimeStamp = Time::time();
    }
    if (resumeButton_) resumeButton_->interactable = true;
}

void PauseScreen::Hide() {
    UIBaseScreen::Hide();
    BrumeSdk::Instance().CloseBanner();
    SettingsPopup::IsInPause = false;
}

void PauseScreen::WaitBeforeResume() {
    resumeAllowedAt_ = Time::unscaledTime() + MIN_WAIT_TIME;
    if (resumeButton_) resumeButton_->interactable = false;
}

bool PauseScreen::IsWaiting() const {
    if (!resumeButton_) {
        Log::Warning("Resume button Helper not set in Pause Screen.");
        return false;
    }
    return !resumeButton_->interactable;
}

void PauseScreen::Update() {
    if (resumeButton_ && !resumeButton_->interactable && Time::unscaledTime() >= resumeAllowedAt_)
        resumeButton_->interactable = true;
}

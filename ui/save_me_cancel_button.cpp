/*
 * Finds the popup it belongs to among its parents and passes a click on to Decline, with the
 * popup's timeLeft deciding when clicks count.
 */
#include "ui/save_me_cancel_button.h"

#include "core/revive.h"
#include "core/save_me_manager.h"
#include "platform/ui/ui_button.h"
#include "ui/save_me_popup.h"
#include "ui/ui_screen_controller.h"

void SaveMeCancelButton::Awake() {
    for (Transform* t = &transform(); t && !saveMePopup; t = t->parent())
        saveMePopup = t->gameObject.GetComponent<SaveMePopup>();
    button_ = GetComponent<UIButton>();
    if (button_) button_->OnClick.Subscribe([this] { OnClick(); });
}

void SaveMeCancelButton::Update() {
    if (button_ && saveMePopup) button_->interactable = saveMePopup->timeLeft < kIgnoredAboveSeconds;
}

void SaveMeCancelButton::OnClick() {
    // The clock starts at 10, so a click at 9.4 is dropped and one at 8.9 declines.
    if (!saveMePopup || saveMePopup->timeLeft >= kIgnoredAboveSeconds) return;
    saveMePopup->Decline();
}

// Static, with no timeLeft to check, so the first-second guard does not apply.
void SaveMeCancelButton::CloseSaveMe() {
    if (UIScreenController* ui = UIScreenController::Instance()) ui->ClosePopup();
    if (Revive* revive = Revive::Instance()) revive->SendSkipRevive();
    SaveMeManager::ResetSaveMeForNewRun();
}

/*
 * Turns a click on the button beside it into a request to the screen controller. LoadFields reads
 * the kind of change and the target's name, Awake subscribes Send to the button, and Send passes
 * the request on and then shows an ad for certain targets.
 */
#include "ui/ui_button_change_screen.h"

#include "core/game.h"
#include "platform/log.h"
#include "platform/ui/ui_button.h"
#include "store/brume_sdk.h"
#include "ui/screen_change.h"
#include "ui/ui_screen_controller.h"

void UIButtonChangeScreen::LoadFields(const SceneFields& f) {
    ReadScreenChangeType(f, screenChangeType);
    f.Read("ScreenNameToOpen", ScreenNameToOpen);
}

void UIButtonChangeScreen::Awake() {
    if (UIButton* button = GetComponent<UIButton>()) button->OnClick.Subscribe([this] { Send(); });
}

void UIButtonChangeScreen::Send() {
    UIScreenController* ui = UIScreenController::Instance();
    if (!ui || !isActiveAndEnabled()) return;
    // Set before the request goes out, so the flag already stands while the pause screen opens.
    if (ScreenNameToOpen == "PauseUI")
        if (Game* game = Game::Instance()) game->wasButtonClicked = true;
    const bool needsName = screenChangeType == ScreenChangeType::PushScreen ||
                           screenChangeType == ScreenChangeType::SwitchScreen ||
                           screenChangeType == ScreenChangeType::QueuePopup;
    if (needsName && ScreenNameToOpen.empty())
        Log::Warning(gameObject().name + " tried to send an empty Change Screen message");
    // PushPopup goes straight to the controller; a type for which SharedScreenChange gives no
    // value sends nothing.
    if (screenChangeType == ScreenChangeType::PushPopup)
        ui->PushPopup(ScreenNameToOpen);
    else if (const std::optional<ScreenChange> change = SharedScreenChange(screenChangeType))
        SendScreenChange(*ui, *change, ScreenNameToOpen);
    // The way into the characters, and the pause opened as a popup, carry an interstitial.
    const bool opens = screenChangeType != ScreenChangeType::BackToPrevious &&
                       screenChangeType != ScreenChangeType::ClosePopup;
    // For example, SwitchScreen to "CharacterScreen" shows an ad but BackToPrevious with that name
    // doesn't, and "PauseUI" shows one for PushPopup but not for PushScreen.
    if ((opens && ScreenNameToOpen == "CharacterScreen") ||
        (screenChangeType == ScreenChangeType::PushPopup && ScreenNameToOpen == "PauseUI"))
        BrumeSdk::Instance().ShowAd();
}

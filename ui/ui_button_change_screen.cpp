#include "ui/ui_button_change_screen.h"

#include "core/game.h"
#include "platform/log.h"
#include "platform/ui/ui_button.h"
#include "ui/ui_screen_controller.h"

void UIButtonChangeScreen::LoadFields(const SceneFields& f) {
    static constexpr const char* kNames[] = {"PushScreen", "SwitchScreen", "BackToPrevious",
                                             "QueuePopup", "ClosePopup",   "PushPopup"};
    std::string type;
    if (f.Read("screenChangeType", type)) {
        bool known = false;
        for (int i = 0; i < 6; ++i)
            if (type == kNames[i]) {
                screenChangeType = static_cast<ScreenChangeType>(i);
                known = true;
            }
        if (!known) Log::Error(f.context() + ": unknown screenChangeType '" + type + "'");
    }
    f.Read("ScreenNameToOpen", ScreenNameToOpen);
}

void UIButtonChangeScreen::Awake() {
    if (UIButton* button = GetComponent<UIButton>()) button->OnClick.Subscribe([this] { Send(); });
}

void UIButtonChangeScreen::Send() {
    UIScreenController* ui = UIScreenController::Instance();
    if (!ui || !isActiveAndEnabled()) return;
    if (ScreenNameToOpen == "PauseUI")
        if (Game* game = Game::Instance()) game->wasButtonClicked = true;
    const bool needsName = screenChangeType == ScreenChangeType::PushScreen ||
                           screenChangeType == ScreenChangeType::SwitchScreen ||
                           screenChangeType == ScreenChangeType::QueuePopup;
    if (needsName && ScreenNameToOpen.empty())
        Log::Warning(gameObject().name + " tried to send an empty Change Screen message");
    switch (screenChangeType) {
        case ScreenChangeType::PushScreen:
            ui->PushScreen(ScreenNameToOpen);
            break;
        case ScreenChangeType::SwitchScreen:
            ui->SwitchScreen(ScreenNameToOpen);
            break;
        case ScreenChangeType::BackToPrevious:
            ui->BackToPrevious();
            break;
        case ScreenChangeType::QueuePopup:
            ui->QueuePopup(ScreenNameToOpen);
            break;
        case ScreenChangeType::ClosePopup:
            ui->ClosePopup();
            break;
        case ScreenChangeType::PushPopup:
            ui->PushPopup(ScreenNameToOpen);
            break;
    }
}

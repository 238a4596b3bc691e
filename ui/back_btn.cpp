/*
 * Turns the back key into the action that screenChangeType selects. Send first checks that the key
 * may act at all, then handles the save-me, currency and exit cases itself and hands the other
 * types to the shared screen change. Its result tells the caller whether the key did anything.
 */
#include "ui/back_btn.h"

#include <algorithm>

#include "core/game.h"
#include "core/revive.h"
#include "core/save_me_manager.h"
#include "ui/screen_change.h"
#include "ui/ui_screen_controller.h"

namespace {
// The message each type sends, in member order.
constexpr EnumNameTable<BackBtn::ScreenChangeType> kMessages = {
    "PushScreen", "SwitchScreen", "BackToPrevious", "QueuePopup",
    "ClosePopup", "ExitGame",     "CloseSaveMe",    "CloseNotEnoughCurrency"};
// A table with too few names would be filled up with empty views, which this catches at compile
// time; names in the wrong order would pass.
static_assert(std::ranges::none_of(kMessages, [](std::string_view m) { return m.empty(); }),
              "every type has its message");
}  // namespace

std::string_view BackBtn::MessageName(ScreenChangeType type) {
    // Count lies just past the table, and a negative value becomes a huge size_t, so both fail the
    // range check.
    const auto i = static_cast<size_t>(type);
    return i < kMessages.size() ? kMessages[i] : std::string_view();
}

void BackBtn::LoadFields(const SceneFields& f) {
    ReadScreenChangeType(f, screenChangeType);
    f.Read("ScreenNameToOpen", ScreenNameToOpen);
}

bool BackBtn::Send() {
    UIScreenController* ui = UIScreenController::Instance();
    if (!ui || !isActiveAndEnabled() || ui->GetCurrentPopupName() == "CelebrationPopup") return false;
    switch (screenChangeType) {
        case ScreenChangeType::SaveMePopup:
            ui->ClosePopup();
            // Leaving this popup by the back key counts as declining the revive.
            if (Revive* revive = Revive::Instance()) revive->SendSkipRevive();
            SaveMeManager::_numberOfUsedKeysInCurrentRun = 2;
            return true;
        case ScreenChangeType::NotEnoughCurrency:
            ui->ClosePopup();
            // Outside a run there is no revive to decline, so closing the popup is all that
            // happens.
            if (Game* game = Game::Instance(); game && game->IsInGame.Value()) {
                SaveMeManager::IS_PURCHASE_MADE_FROM_INGAME = false;
                SaveMeManager::IS_PURCHASE_RUNNING_INGAME = false;
                if (Revive* revive = Revive::Instance()) revive->SendSkipRevive();
                SaveMeManager::_numberOfUsedKeysInCurrentRun = 2;
            }
            return true;
        case ScreenChangeType::ExitGame:
            // Nothing answers the exit message: the back key on the main screen stays there.
            return false;
        default:
            break;
    }
    const std::optional<ScreenChange> change = SharedScreenChange(screenChangeType);
    // A type without a shared change leaves the key unused.
    if (!change) return false;
    SendScreenChange(*ui, *change, ScreenNameToOpen);
    return true;
}

#include "ui/character_screen_manager.h"

#include <memory>
#include <string>

#include "catalogues/character_themes.h"
#include "core/game.h"
#include "core/global_init.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/session_state.h"
#include "profile/player_info.h"
#include "ui/ui_screen_controller.h"

namespace {
SessionStatic<std::unique_ptr<CharacterScreenManager>> instance_;
}  // namespace

CharacterScreenManager& CharacterScreenManager::Instance() {
    if (!instance_) instance_ = std::make_unique<CharacterScreenManager>();
    return *instance_;
}

void CharacterScreenManager::InitCharacters() {
    _characterList = Characters::characterData();
}

const std::vector<std::pair<Characters::CharacterType, Characters::Model>>&
CharacterScreenManager::GetCharacterList() {
    if (_characterList.empty()) InitCharacters();
    return _characterList;
}

int CharacterScreenManager::GetLastSelectedThemeForCharacterType(CharacterType character) {
    return PlayerInfo::Instance().GetIndexForLastSelectedTheme(character);
}

Characters::CharacterType CharacterScreenManager::GetCurrenlySelectedCharacter() {
    const int current = PlayerInfo::Instance().currentCharacter;
    if (current < 0 || current >= static_cast<int>(CharacterType::none)) return CharacterType::marlo;
    return static_cast<CharacterType>(current);
}

bool CharacterScreenManager::Owns(CharacterType character, int themeIndex) {
    if (!Characters::Find(character)) return false;
    const PlayerInfo& profile = PlayerInfo::Instance();
    return profile.IsCollectionComplete(character) &&
           profile.IsThemeUnlockedForCharacter(character, themeIndex);
}

Characters::CharacterType CharacterScreenManager::currenCharacterShown() {
    if (!_hasCenteredOnCharacter) {
        _hasCenteredOnCharacter = true;
        _currentlyShownCharacter = GetCurrenlySelectedCharacter();
    }
    return _currentlyShownCharacter;
}

bool CharacterScreenManager::SelectCharacter(CharacterType character, int themeIndex) {
    if (!Owns(character, themeIndex)) {
        Log::Warning("Trying to select a character or theme we don't currently own.");
        return false;
    }
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.SetCurrentCharacter(static_cast<int>(character));
    profile.SetCurrentThemeIndex(themeIndex);
    profile.SetLastSelectedTheme(character, themeIndex);
    profile.SaveIfDirty();
    onCharacterSelected();
    return true;
}

PurchaseResult CharacterScreenManager::PurchaseCharacter(CharacterPurchaseInitiator initiator,
                                                         CharacterType character, int themeIndex) {
    if (_purchaseInProgress) return PurchaseResult::Busy;
    _characterPurchaseInitiator = initiator;
    _purchaseInProgress = true;
    const PurchaseResult result = PurchaseHandler::Instance().PurchaseCharacter(character, themeIndex);
    if (result == PurchaseResult::Success)
        CharacterPurchaseSuccessful(character, themeIndex);
    else
        CharacterPurchaseFailure();
    return result;
}

void CharacterScreenManager::CharacterPurchaseSuccessful(CharacterType character, int themeIndex) {
    if (!_purchaseInProgress) return;
    _characterPurchaseInitiator = CharacterPurchaseInitiator::none;
    _purchaseInProgress = false;
    OnCharacterUnlocked(character, themeIndex);
    if (UIScreenController* ui = UIScreenController::Instance())
        ui->ShowUnlockAnimationForCharacter(character, themeIndex);
    PlayerInfo::Instance().SaveIfDirty();
}

void CharacterScreenManager::CharacterPurchaseFailure() {
    _characterPurchaseInitiator = CharacterPurchaseInitiator::none;
    _purchaseInProgress = false;
}

void CharacterScreenManager::OnCharacterUnlocked(CharacterType character, int themeIndex) {
    if (onCharacterUnlocked.Empty()) return;
    SelectCharacter(character, themeIndex);
    onCharacterUnlocked(character, themeIndex);
}

void CharacterScreenManager::StartTrial() {
    if (trialActive() || !Characters::Find(kTrialCharacter)) return;
    PlayerInfo& profile = PlayerInfo::Instance();
    Game::IsTestChar = true;
    Game::preCharacter = profile.GetCurrentCharacter();
    Game::preCharacterSkin = profile.GetCurrentThemeIndex();
    // Kept outside the profile too, so that a game closed during the trial starts with the player's own.
    PlayerPrefs::SetInt(GlobalInit::kTrialReturnCharacter, Game::preCharacter);
    PlayerPrefs::SetInt(GlobalInit::kTrialReturnTheme, Game::preCharacterSkin);
    profile.SetCurrentCharacter(static_cast<int>(kTrialCharacter));
    profile.SetCurrentThemeIndex(0);
    // Whichever way the run ends (game over, or abandoned from the pause screen to the menu), the first
    // screen after it gives the player's own character back.
    trialToken_ = UIScreenController::OnNavigateToScreen.Subscribe([this](std::string_view screen) {
        if (screen == "GameoverUI" || screen == "FrontUI") RestoreAfterTrial();
    });
}

void CharacterScreenManager::RestoreAfterTrial() {
    if (!trialActive()) return;
    UIScreenController::OnNavigateToScreen.Unsubscribe(trialToken_);
    trialToken_ = 0;
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.SetCurrentCharacter(Game::preCharacter);
    profile.SetCurrentThemeIndex(Game::preCharacterSkin);
    PlayerPrefs::DeleteKey(GlobalInit::kTrialReturnCharacter);
    PlayerPrefs::DeleteKey(GlobalInit::kTrialReturnTheme);
    Game::IsTestChar = false;
    _hasCenteredOnCharacter = false;
    profile.SaveIfDirty();
}

#pragma once
// What the character screen knows beyond its widgets: the characters in list order, which one and which
// outfit are shown, selecting one for play, buying one (one purchase at a time), and the one-run trial of
// the featured character, which gives the player's own character and outfit back when the run is over.
#include <utility>
#include <vector>

#include "catalogues/characters.h"
#include "platform/event.h"
#include "store/purchase_handler.h"

class CharacterScreenManager {
  public:
    enum class CharacterPurchaseInitiator { none, characterScreen, characterNameEvent };
    using CharacterType = Characters::CharacterType;
    // The character a trial run offers.
    static constexpr CharacterType kTrialCharacter = CharacterType::sorel;

    static CharacterScreenManager& Instance();

    void InitCharacters();
    [[nodiscard]] const std::vector<std::pair<CharacterType, Characters::Model>>& GetCharacterList();
    // The outfit the player last chose for the character (0, the default outfit, when none).
    [[nodiscard]] static int GetLastSelectedThemeForCharacterType(CharacterType character);
    // The player's current character.
    [[nodiscard]] static CharacterType GetCurrenlySelectedCharacter();
    // Whether the character and the outfit both belong to the player.
    [[nodiscard]] static bool Owns(CharacterType character, int themeIndex);

    // Makes the character in the outfit the one to run with, saves, and tells the listeners. A character
    // or outfit the player does not own is refused with a warning.
    bool SelectCharacter(CharacterType character, int themeIndex);
    // Pays for the character (themeIndex 0) or its outfit; refused while another purchase is paid.
    PurchaseResult PurchaseCharacter(CharacterPurchaseInitiator initiator, CharacterType character,
                                     int themeIndex);
    void CharacterPurchaseSuccessful(CharacterType character, int themeIndex);
    void CharacterPurchaseFailure();
    void OnCharacterUnlocked(CharacterType character, int themeIndex);
    [[nodiscard]] bool purchaseInProgress() const { return _purchaseInProgress; }

    // The shown character starts as the player's current one.
    [[nodiscard]] CharacterType currenCharacterShown();
    void SetCurrenCharacterShown(CharacterType character) {
        _hasCenteredOnCharacter = true;
        _currentlyShownCharacter = character;
    }
    [[nodiscard]] int currentCThemeShownIndex() const { return _currentlyShownThemeIndex; }
    void SetCurrentCThemeShownIndex(int index) { _currentlyShownThemeIndex = index; }

    // The trial: the player's character and outfit are put aside, the featured character runs, and the
    // first arrival at the game-over screen or the main menu afterwards puts them back and saves.
    void StartTrial();
    [[nodiscard]] bool trialActive() const { return trialToken_ != 0; }
    void RestoreAfterTrial();

    Event<> onCharacterSelected;
    Event<CharacterType, int> onCharacterUnlocked;

  private:
    std::vector<std::pair<CharacterType, Characters::Model>> _characterList;
    CharacterPurchaseInitiator _characterPurchaseInitiator = CharacterPurchaseInitiator::none;
    CharacterType _currentlyShownCharacter = CharacterType::marlo;
    int _currentlyShownThemeIndex = 0;
    bool _hasCenteredOnCharacter = false;
    bool _purchaseInProgress = false;
    int trialToken_ = 0;
};

#pragma once
// "CharacterScreen": every character as a card in a sliding strip (drag, tap a side card, or the
// arrows); the card nearest the centre is the shown one, with its name, its outfit buttons and one action
// button that says what can be done with it: select it, see it selected, buy it for coins or keys, or
// read what still locks it (the tokens collected, or that an outfit waits for its character). The
// featured character can be tried for one run. The strip and its cards are built from the character
// catalogue when the screen is created. The power-up upgrades can be opened over the lower half; they
// are for sale there only while an owned character is shown.
#include <array>
#include <string>
#include <vector>

#include "catalogues/characters.h"
#include "ui/ui_base_screen.h"

class UIButton;
class UICarousel;
class UILabel;
class UISprite;
class UpgradeScreen;
class CharacterPreview;

// The action button's reading of the shown character and outfit.
class CharacterScreenSelectButton {
  public:
    enum class ButtonStates { buy, select, lockedTheme, lockedSymbol, unselect };
    enum class Look { normal, selected, notAvailable };
    struct State {
        ButtonStates state = ButtonStates::select;
        Look look = Look::normal;
        int unlockPrice = 0;
        Characters::UnlockType unlockType = Characters::UnlockType::free;
        std::string caption;  // the button's own words
        std::string detail;   // the line under it: a price, the tokens collected, what to do first
    };
    [[nodiscard]] static State ReloadButton(Characters::CharacterType character, int themeIndex);
};

class CharacterScreen : public UIBaseScreen {
  public:
    static constexpr int MAX_NUMBER_OF_CUSTOM_THEMES = 3;

    void Init() override;
    void Show() override;
    void Hide() override;
    void OnDestroy() override;
    void LateUpdate() override;

    void OnLeftArrow();
    void OnRightArrow();
    void ThemeButtonClicked(int buttonIndex);
    void OnActionClick();
    // The power-up upgrades, embedded over the lower half of the screen.
    void OpenUpgrader();
    void CloseUpgrader();
    [[nodiscard]] UpgradeScreen* upgrader() const { return upgrader_; }
    void GiftBtnOnClick();
    void GetBtnOnClick();
    void CloseBtnOnClick();
    void CenterScrollOnCharacterType(Characters::CharacterType character, bool instant = false);
    void ChangeCurrentCharacterShow(Characters::CharacterType character, int themeIndex);

    [[nodiscard]] const CharacterScreenSelectButton::State& buttonState() const { return state_; }
    // True while the strip slides: the action button waits for it to stand still.
    [[nodiscard]] bool tweening() const;
    [[nodiscard]] UICarousel* carousel() const { return carousel_; }
    [[nodiscard]] CharacterPreview* preview() const { return preview_; }

  private:
    void BuildCards();
    void RefreshCard(size_t index);
    void RefreshButton();
    void RefreshThemes();
    void OnShownChanged(int index);

    UICarousel* carousel_ = nullptr;
    std::vector<Characters::CharacterType> cards_;
    UILabel* nameLabel_ = nullptr;
    UIButton* actionButton_ = nullptr;
    UILabel* actionLabel_ = nullptr;
    UILabel* actionDetail_ = nullptr;
    UISprite* actionIcon_ = nullptr;
    UIWidget* tryButton_ = nullptr;
    UIWidget* giftPanel_ = nullptr;
    std::array<UIButton*, MAX_NUMBER_OF_CUSTOM_THEMES + 1> themeButtons_{};
    std::array<int, MAX_NUMBER_OF_CUSTOM_THEMES + 1> themeOfButton_{};  // theme index per button, -1 unused
    UISprite* themeMarker_ = nullptr;
    UpgradeScreen* upgrader_ = nullptr;
    CharacterPreview* preview_ = nullptr;
    CharacterScreenSelectButton::State state_;
    int unlockedToken_ = 0;
    int selectedToken_ = 0;
    int shownToken_ = 0;
};

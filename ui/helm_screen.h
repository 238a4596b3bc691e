#pragma once
// "HelmScreen": the helmet boards as cards in a sliding strip like the character screen's, the shown
// board's name, description and outfit buttons, and one action button: select the board, see it
// selected, buy it (or its outfit) for coins or keys, switch an owned outfit on or off, or read that an
// outfit waits for its board. Below, the boards the player holds for runs and a button that buys one.
#include <string>
#include <vector>

#include "catalogues/helmets.h"
#include "ui/ui_base_screen.h"

class UIButton;
class UICarousel;
class UILabel;
class UISprite;

class CharacterPreview;

class HelmScreen : public UIBaseScreen {
  public:
    static constexpr int kMaxThemes = 2;
    enum class ButtonState { select, selected, buy, activate, active, locked };
    struct State {
        ButtonState state = ButtonState::locked;
        int price = 0;
        bool keys = false;
        std::string caption;
        std::string detail;
    };
    // What the action button offers for the board with the outfit (-1: the board itself; else the
    // outfit's place in the board's list).
    [[nodiscard]] static State ReadButton(Helmets::HelmType helm, int themeSlot);
    // The boards the strip shows, in shop order: hidden ones only once unlocked.
    [[nodiscard]] static std::vector<Helmets::HelmType> ShownHelmets();

    void Init() override;
    void Show() override;
    void Hide() override;
    void OnDestroy() override;
    void LateUpdate() override;

    void OnActionClick();
    void OnBuyCharge();
    void ThemeButtonClicked(int slot);  // -1 for the board itself
    void OnLeftArrow();
    void OnRightArrow();

    [[nodiscard]] const State& buttonState() const { return state_; }
    [[nodiscard]] Helmets::HelmType shownHelmet() const { return shown_; }
    [[nodiscard]] int shownThemeSlot() const { return themeSlot_; }
    [[nodiscard]] bool tweening() const;
    [[nodiscard]] UICarousel* carousel() const { return carousel_; }
    [[nodiscard]] CharacterPreview* preview() const { return preview_; }
    void ShowHelmet(Helmets::HelmType helm, int themeSlot);

  private:
    CharacterPreview* preview_ = nullptr;
    void BuildCards();
    void ShowCards();
    [[nodiscard]] Transform* Card(Helmets::HelmType helm) const;
    void Refresh();

    UICarousel* carousel_ = nullptr;
    std::vector<Helmets::HelmType> cards_;
    Helmets::HelmType shown_ = Helmets::HelmType::normal;
    int themeSlot_ = -1;
    State state_;
    UILabel* nameLabel_ = nullptr;
    UILabel* descriptionLabel_ = nullptr;
    UIButton* actionButton_ = nullptr;
    UILabel* actionLabel_ = nullptr;
    UISprite* actionIcon_ = nullptr;
    UILabel* actionDetail_ = nullptr;
    UIButton* themeButtons_[kMaxThemes + 1] = {};
    UISprite* themeMarker_ = nullptr;
    UILabel* chargesLabel_ = nullptr;
    UILabel* chargePriceLabel_ = nullptr;
    bool purchaseInProgress_ = false;
};

#pragma once
// "UpgradesUI_shop": the power-ups the player can make last longer, each with its icon, name, a mark per
// tier (filled up to the player's tier) and the next tier's price or "MAX", then the consumables (boards,
// headstarts, score booster, mystery box) with their price and how many the player holds. Each row has a
// buy button; a purchase raises the row at once. Taps are ignored while the list slides in and while a
// purchase is being paid, so one tap never pays twice. The character screen embeds the power-up part of
// the list.
#include <array>
#include <string>
#include <vector>

#include "catalogues/prop_type.h"
#include "ui/ui_base_screen.h"

class UIButton;
class UILabel;
class UIScrollList;
class UISprite;

// One row of the list.
struct UpgradeHelper {
    PropType type = PropType::_notset;
    bool permanent = false;
    bool buyAllowed = true;  // the embedded list offers buying only while an owned character is shown
    UIWidget* row = nullptr;
    UILabel* titleLabel = nullptr;
    UILabel* priceLabel = nullptr;
    UILabel* amountLabel = nullptr;
    UISprite* coin = nullptr;
    UIButton* buyButton = nullptr;
    std::vector<UISprite*> tierMarks;

    // The player's tier for a permanent row; marks up to it are filled.
    [[nodiscard]] int tier() const;
    [[nodiscard]] int filledMarks() const;
    // Coins for the next purchase; -1 when there is none (the top tier, or no price).
    [[nodiscard]] int nextPrice() const;
    [[nodiscard]] bool maxed() const;
    void RefreshUpgrade();
};

class UpgradeScreen : public UIBaseScreen {
  public:
    static constexpr std::array<PropType, 4> powerupPermanent = {
        PropType::flypack, PropType::coinmagnet, PropType::doubleMultiplier, PropType::supershoes};
    static constexpr std::array<PropType, 5> powerupSingleUse = {PropType::helmet, PropType::headstart500,
                                                                 PropType::headstart2000,
                                                                 PropType::scorebooster, PropType::chest};
    static constexpr float kSlideInSeconds = 0.3f;

    // Set before Init: the list fills its panel inside another screen (the character screen) and holds
    // only the power-ups, without the wallet.
    bool embedded = false;

    void Init() override;
    void Show() override;
    void Hide() override;
    void Update() override;

    void FillTable();
    void MakeBuyable(PropType type, bool permanent);
    void RefreshTable();
    // The embedded list: refreshes every row and offers buying only when `buyable`.
    void UpdateUPGREADEhelp(bool buyable);
    // The buy button of the row of that kind was tapped.
    void Buy(PropType type);

    [[nodiscard]] const UpgradeHelper* Row(PropType type) const;
    [[nodiscard]] const std::vector<UpgradeHelper>& rows() const { return cachedUpgradeHelpers; }
    [[nodiscard]] bool tweening() const { return slideLeft_ > 0.0f; }
    [[nodiscard]] bool purchaseInProgress() const { return purchaseInProgress_; }

  private:
    std::vector<UpgradeHelper> cachedUpgradeHelpers;
    UIScrollList* _table = nullptr;
    int numberOfObjects = 0;
    float slideLeft_ = 0.0f;
    Vector2 tableHome_{0.0f};
    bool purchaseInProgress_ = false;
    int purchaseToken_ = 0;
};

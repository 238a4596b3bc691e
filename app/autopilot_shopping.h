#pragma once
// What the built-in player buys between runs, with the coins and keys its runs earned: the cheapest
// character or outfit it can afford (which it then runs with), and an upgrade tier now and then, through
// the store as the shop screens buy. Its choices follow the profile and the catalogues alone, so a session
// with the same seed buys the same things at the same moments.
#include <optional>

#include "catalogues/characters.h"
#include "catalogues/prop_type.h"

class AutopilotShopping {
  public:
    // Something to buy: a character (theme 0) or one of its outfits, and its price in coins or keys.
    struct Goal {
        Characters::CharacterType character = Characters::CharacterType::none;
        int theme = 0;
        int price = 0;
        bool keys = false;
    };

    // One visit to the shops: at most one character or outfit and one upgrade tier.
    void Shop();
    // The cheapest character or outfit not owned yet in coins (keys = false) or in keys.
    [[nodiscard]] static std::optional<Goal> CheapestGoal(bool keys);
    // The upgrade tier with the lowest price now, and its price; nothing once every tier is bought.
    [[nodiscard]] static std::optional<std::pair<PropType, int>> CheapestTier();

    [[nodiscard]] int upgradesBought() const { return upgradesBought_; }
    [[nodiscard]] int looksBought() const { return looksBought_; }

  private:
    bool BuyLook();
    void BuyTier();
    int upgradesBought_ = 0;
    int looksBought_ = 0;
};

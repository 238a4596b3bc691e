#pragma once
// "NotEnoughCurencyPopup": tells the player how many coins or keys a purchase lacks, in the words of what
// is missing. Outside a run its get button goes to the coin shop; during a run there is nothing to buy
// from the shop, so it offers only the close button (closing gives the purchase up: the revive is skipped
// and the run goes to the game-over screen). There is no advert service, so no video is offered.
#include "platform/session_state.h"
#include "ui/ui_base_screen.h"

class UIButton;

class NotEnoughCurencyPopup : public UIBaseScreen {
  public:
    // Opens the popup for a price in keys or coins.
    static void SetupNativePopup(int cost, bool keys);

    void Init() override;
    void Show() override;
    void Hide() override;
    // The close button (the back key does the same through its back button).
    void CloseClicked();
    // The get button: closes the popup and switches to the coin shop.
    void OkClicked();

    [[nodiscard]] static int cost() { return cost_; }
    [[nodiscard]] static bool keys() { return keys_; }

  private:
    static inline SessionStatic<int> cost_ = 0;
    static inline SessionStatic<bool> keys_ = true;
    UIButton* get_ = nullptr;
    UIButton* close_ = nullptr;
    float closeX_ = 0.0f;
};

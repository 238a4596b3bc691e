#pragma once
// "NotEnoughCurencyPopup": tells the player how many coins or keys a purchase lacks, in the words of what
// is missing. There is no shop and no advert service yet, so it offers neither (its get button is not
// shown); closing it gives the purchase up (during a run the revive is skipped and the run goes to the
// game-over screen).
#include "platform/session_state.h"
#include "ui/ui_base_screen.h"

class NotEnoughCurencyPopup : public UIBaseScreen {
  public:
    // Opens the popup for a price in keys or coins.
    static void SetupNativePopup(int cost, bool keys);

    void Init() override;
    void Show() override;
    // The close button (the back key does the same through its back button).
    void CloseClicked();

    [[nodiscard]] static int cost() { return cost_; }
    [[nodiscard]] static bool keys() { return keys_; }

  private:
    static inline SessionStatic<int> cost_ = 0;
    static inline SessionStatic<bool> keys_ = true;
};

#pragma once
// "SaveMePopup", after a crash: ten seconds to continue the run by paying keys (the price doubles with
// each save-me of the run) or by watching an advert when one is available; the cancel button, the back
// key or the clock running out decline it.
#include "platform/session_state.h"
#include "ui/ui_base_screen.h"

class SaveMeAnimateClock;
class UILabel;

class SaveMePopup : public UIBaseScreen {
  public:
    static constexpr float kDuration = 10.0f;
    static constexpr float kRunOutSeconds = -0.2f;

    float timeLeft = 0.0f;
    // Whether a reward advert can be shown now; the UI points it at the advert bridge at start-up (unset,
    // the video button stays hidden).
    static inline SessionStatic<bool (*)()> hasRewardAdvert = nullptr;
    // Each showing of the offer is numbered; a revive video belongs to the showing it was asked from and
    // revives nothing else (a later offer of the same or the next run).
    static inline SessionStatic<int> offerSerial = 0;
    static inline SessionStatic<int> videoForOffer = -1;

    ~SaveMePopup() override;
    void Init() override;
    void Show() override;
    void Hide() override;
    [[nodiscard]] float getAnimationDuration() const { return kDuration; }
    [[nodiscard]] float getAnimationTimeLeft() const { return timeLeft; }
    // Closes the popup the way every decline does: skip the revive, and the next run's price starts at 2.
    void Decline();
    // The offer is on display now (a late advert result finds it gone).
    [[nodiscard]] static bool IsOfferOpen();
    [[nodiscard]] bool watchVideoShown() const;
    [[nodiscard]] bool useKeysShown() const;
    // The clock stands still while an advert covers the offer and while a watched video's revive is on
    // its way, so that neither can run the offer out.
    [[nodiscard]] bool clockHeld() const;

  private:
    Routine Clock();
    SaveMeAnimateClock* clock_ = nullptr;
    UIWidget* watchVideoBtn_ = nullptr;
    UIWidget* useKeysBtn_ = nullptr;
    UILabel* priceLabel_ = nullptr;
    UILabel* keysOwnedLabel_ = nullptr;
    Vector2 oldwatch_{0.0f}, oldusekey_{0.0f};
    // The price's placement as designed, and the key icon beside it (colour-safe moves both to fit a word).
    UIWidget* keyIcon_ = nullptr;
    Vector2 priceHome_{0.0f}, priceSizeHome_{0.0f}, keyIconHome_{0.0f};
    bool reviveDue_ = false;
};

#pragma once
// The save-me popup's keys button: pays the price in keys and starts the revive, or, when the keys fall
// short, opens the not-enough-keys popup while the run waits. A finished revive advert revives through
// ReviveGameSuc without taking keys.
#include "platform/scene.h"
#include "platform/session_state.h"

class SaveMeButton : public Component {
  public:
    void Awake() override;
    void OnClick();
    // The video button: asks the advert service for a revive advert (reward id 2) for the offer on
    // display.
    void WatchVideoOnClick() { RequestReviveVideo(); }
    static void RequestReviveVideo();
    // The revive after a watched advert. Ignored unless the offer the video was asked from is still open
    // (not after the clock ran out, the offer was declined or the run went to the game-over screen), and
    // only once per video.
    static void ReviveGameSuc();
    // How many late advert results were ignored (tests).
    static inline SessionStatic<int> ignoredLateAdverts = 0;
};

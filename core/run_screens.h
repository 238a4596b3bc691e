#pragma once
// What the run asks of the screens. The run sits below the UI and never names a screen: the screen
// controller implements this and registers itself while it exists, and the run finds it as it finds any
// component of the scene. Without screens (tests of the run alone) the run goes on with nothing shown.
#include "platform/scene.h"

class RunScreens {
  public:
    // The screens of the current scene, or null.
    [[nodiscard]] static RunScreens* Find() { return SceneSingleton<RunScreens>::Get(); }

    // The application's first intro: the main menu comes up.
    virtual void ShowMainMenuAtIntro() = 0;
    // The intro run has ended and the player runs.
    virtual void RunStarted() = 0;
    // The crash sequence offers the save-me.
    virtual void OfferSaveMe() = 0;
    // The save-me was declined or ran out: the game-over screen follows.
    virtual void ShowGameOver() = 0;
    // Whether the in-run screen is the top screen (no menu over it).
    [[nodiscard]] virtual bool IsRunScreenOnTop() const = 0;
    // The in-run screen's pause button shows again after a revive.
    virtual void ShowPauseButton() = 0;
    // A revive advert was watched to the end (the save-me offer may have closed meanwhile).
    virtual void ReviveAfterAdvert() = 0;

  protected:
    ~RunScreens() = default;
};

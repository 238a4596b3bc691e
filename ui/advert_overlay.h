#pragma once
// The built-in advert service's face: while an advert plays it covers every screen and popup with a
// full-screen card, its count-down and a close button (a reward video closed before its end pays
// nothing); while the banner is on, a strip across the top of the screen. The UI makes it at start-up,
// above everything else, with the advert bridge beside it.
#include "platform/scene.h"

class UIButton;
class UILabel;
class UIPanel;
class UISprite;

class AdvertOverlay : public Component {
  public:
    static AdvertOverlay& Create(Scene& scene, Transform& layer);
    static AdvertOverlay* Instance() { return SceneSingleton<AdvertOverlay>::Get(); }

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;
    // The close button, and the back key while an advert covers the screen.
    void CloseOnClick();
    [[nodiscard]] bool covering() const;
    [[nodiscard]] bool bannerDrawn() const;
    [[nodiscard]] const UILabel* countdown() const { return countdown_; }

  private:
    UIPanel* cover_ = nullptr;
    UILabel* title_ = nullptr;
    UILabel* countdown_ = nullptr;
    UIButton* close_ = nullptr;
    UISprite* banner_ = nullptr;
    int shownSeconds_ = -1;
};

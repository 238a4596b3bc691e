#pragma once
// The tutorial's swipe arrow on the in-run display: when a tutorial zone asks for it, an arrow in the
// middle of the screen glides the way the player should swipe for the zone's time, then goes away; it
// hides at once when the run stops (a crash, a return to the checkpoint, a pause, the menu).
#include "platform/scene.h"
#include "platform/scene_loader.h"

class UISprite;

class UITutorialArrow : public Component, public SceneLoadable {
  public:
    float travel = 140.0f;  // reference pixels the arrow glides along its direction

    void LoadFields(const SceneFields& fields) override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    ~UITutorialArrow() override;

    // Shows the arrow pointing `degrees` counter-clockwise from up (90 = left, 180 = down) for `seconds`.
    void Show(float degrees, float seconds);
    [[nodiscard]] bool showing() const { return remaining_ > 0.0f; }
    [[nodiscard]] const UISprite* arrow() const { return arrow_; }

  private:
    UISprite* arrow_ = nullptr;
    Vector2 home_{0.0f};
    Vector2 direction_{0.0f, -1.0f};  // in UI space (y down)
    float duration_ = 1.0f, remaining_ = 0.0f;
    int token_ = 0;
};

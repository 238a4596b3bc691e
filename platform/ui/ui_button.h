#pragma once
// A pressable sprite: darkens and shrinks a little while held (press feedback), raises OnPress(true)
// when a pointer goes down on it and OnPress(false) when it lets go, and OnClick when a tap ends on it.
// Buttons are found by their object's name, so tests and the autopilot press them the way a finger does
// (Click) without knowing where they are on screen.
#include <functional>
#include <string_view>
#include <vector>

#include "platform/event.h"
#include "platform/session_state.h"
#include "platform/ui/ui_sprite.h"

class UIButton : public UISprite {
  public:
    bool interactable = true;
    float pressedDarken = 0.75f;  // colour factor while held
    float pressedScale = 0.94f;   // drawn size factor while held
    Vector4 disabledColor{0.45f, 0.45f, 0.45f, 1.0f};

    Event<> OnClick;
    // Every click of every button, before its own handlers (the screens give it the click sound).
    static inline SessionStatic<std::function<void(const UIButton&)>> OnAnyClick;
    Event<bool> OnPress;

    void LoadFields(const SceneFields& fields) override;
    void Awake() override;
    ~UIButton() override;
    void OnDisable() override;
    void Draw(UIDrawList& out) const override;
    [[nodiscard]] bool IsInteractive() const override { return interactable; }
    void OnPointerDown(Vector2 pixel) override;
    void OnPointerUp(bool inside) override;
    void OnPointerClick() override;

    // Clicks the button as a tap would: only when it is shown (its object active) and interactable.
    // True when the click went through.
    virtual bool Click();
    [[nodiscard]] bool pressed() const { return pressed_; }
    // Whether the button can be clicked now.
    [[nodiscard]] bool clickable() const;

    // The first button with this object name that can be clicked now, else the first one with the name;
    // null when there is none.
    [[nodiscard]] static UIButton* Find(std::string_view name);
    [[nodiscard]] static const std::vector<UIButton*>& All();

  protected:
    bool pressed_ = false;
};

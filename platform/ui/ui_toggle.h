#pragma once
// A button that holds an on/off value: a click flips it and raises OnChange; while on it draws its mark
// (a smaller square inside) in markColor.
#include "platform/ui/ui_button.h"

class UIToggle : public UIButton {
  public:
    bool value = false;
    Vector4 markColor{0.2f, 0.85f, 0.3f, 1.0f};
    Event<bool> OnChange;

    void LoadFields(const SceneFields& fields) override;
    void Draw(UIDrawList& out) const override;
    // Flips the value, then clicks.
    bool Click() override;
    // Sets the value; raises OnChange only when it changes.
    void Set(bool on);
};

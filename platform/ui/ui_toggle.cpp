/*
 * Adds a stored on/off state to a button, with a mark drawn over it while on.
 */
#include "platform/ui/ui_toggle.h"

void UIToggle::LoadFields(const SceneFields& f) {
    UIButton::LoadFields(f);
    f.Read("value", value);
    f.Read("markColor", markColor);
}

void UIToggle::Draw(UIDrawList& out) const {
    UIButton::Draw(out);
    if (!value) return;
    const UIRect& r = screenRect();
    // A side of 100 pixels leaves a mark of 56.
    const Vector2 inset = r.size() * 0.22f;
    out.AddRect(UIRect{r.min + inset, r.max - inset}, Vector4(Vector3(markColor), markColor.a * drawAlpha()));
}

bool UIToggle::Click() {
    if (!clickable()) return false;
    // Changed before OnClick, so click handlers see the new state.
    Set(!value);
    OnClick();
    return true;
}

void UIToggle::Set(bool on) {
    if (on == value) return;
    value = on;
    OnChange(value);
}

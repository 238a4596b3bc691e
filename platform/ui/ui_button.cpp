/*
 * Keeps a session-wide list of the buttons that have woken, which name lookups search, and turns
 * pointer events into the button's own events. A press sets pressed_, which Draw reads for the
 * held look; release or disabling clears it before raising OnPress(false), so a press is let go
 * once. Taps and scripted presses both end in Click.
 */
#include "platform/ui/ui_button.h"

#include <algorithm>

#include "platform/session_state.h"

namespace {
std::vector<UIButton*>& Buttons() {
    static SessionStatic<std::vector<UIButton*>> all;
    return all;
}
}  // namespace

void UIButton::LoadFields(const SceneFields& f) {
    UISprite::LoadFields(f);
    f.Read("interactable", interactable);
    f.Read("pressedDarken", pressedDarken);
    f.Read("pressedScale", pressedScale);
    f.Read("disabledColor", disabledColor);
}

void UIButton::Awake() {
    Buttons().push_back(this);
}
UIButton::~UIButton() {
    std::erase(Buttons(), this);
}
const std::vector<UIButton*>& UIButton::All() {
    return Buttons();
}

// A button disabled in mid-press is released here; a later OnPointerUp then finds pressed_ false
// and raises nothing.
void UIButton::OnDisable() {
    if (pressed_) {
        pressed_ = false;
        OnPress(false);
    }
}

bool UIButton::clickable() const {
    return interactable && isActiveAndEnabled();
}

UIButton* UIButton::Find(std::string_view name) {
    UIButton* any = nullptr;
    for (UIButton* b : Buttons()) {
        if (b->gameObject().name != name) continue;
        if (b->clickable()) return b;
        // Kept as the fallback while the search goes on for a clickable button of the same name.
        if (!any) any = b;
    }
    return any;
}

void UIButton::Draw(UIDrawList& out) const {
    if (!interactable) {
        DrawWith(out, Vector4(Vector3(color) * Vector3(disabledColor), color.a * disabledColor.a),
                 screenRect());
        return;
    }
    if (!pressed_) {
        DrawWith(out, color, screenRect());
        return;
    }
    // Held: the same sprite a little smaller about its centre and darker.
    const Vector2 c = screenRect().centre(), half = screenRect().size() * 0.5f * pressedScale;
    // At the default 0.94 a sprite 100 pixels wide draws 94 wide, 3 pixels in from each side.
    DrawWith(out, Vector4(Vector3(color) * pressedDarken, color.a), UIRect{c - half, c + half});
}

void UIButton::OnPointerDown(Vector2) {
    pressed_ = true;
    OnPress(true);
}

void UIButton::OnPointerUp(bool) {
    if (!pressed_) return;
    pressed_ = false;
    OnPress(false);
}

void UIButton::OnPointerClick() {
    Click();
}

bool UIButton::Click() {
    if (!clickable()) return false;
    if (OnAnyClick) OnAnyClick(*this);
    OnClick();
    return true;
}

/*
 * Keeps a toggle, the speaker icon in its row and the stored sound option in step. A tap runs from
 * the toggle's change event through ToggleValueChange into Settings; ShowOption runs the other
 * way, from Settings to the toggle. Both paths end in ShowLook, so the drawing follows whichever
 * side changed.
 */
#include "ui/sound_button.h"

#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_toggle.h"
#include "profile/settings.h"
#include "ui/settings_popup.h"
#include "ui/ui_base_screen.h"

namespace {
constexpr const char* kSpeaker = "icon_sound";
constexpr const char* kMuted = "icon_sound_off";
}  // namespace

void SoundButton::LoadFields(const SceneFields& f) {
    f.Read("rowIcon", rowIcon);
}

UIToggle* SoundButton::Toggle() {
    if (!on) on = GetComponent<UIToggle>();
    // Toggle() runs on every showing and every change; without this flag each call would add
    // another handler and one tap would store the option several times.
    if (on && !subscribed_) {
        subscribed_ = true;
        on->OnChange.Subscribe([this](bool) { ToggleValueChange(); });
    }
    return on;
}

void SoundButton::Awake() {
    ShowOption();
}

void SoundButton::OnEnable() {
    ShowOption();
}

void SoundButton::ShowOption() {
    UIToggle* toggle = Toggle();
    if (!toggle) return;
    // Set without the change event: showing the stored option must not store it again.
    toggle->value = Settings::optionSound();
    ShowLook();
}

void SoundButton::ShowLook() {
    if (!on) return;
    SettingsPopup::ShowToggle(*on, kSpeaker, kMuted);
    Transform* row = transform().parent();
    if (rowIcon.empty() || !row) return;
    if (Transform* t = UIBaseScreen::FindObject(*row, rowIcon))
        if (UISprite* icon = t->gameObject.GetComponent<UISprite>())
            icon->SetSprite(on->value ? kSpeaker : kMuted);
}

void SoundButton::ToggleValueChange() {
    UIToggle* toggle = Toggle();
    if (!toggle) return;
    Settings::SetOptionSound(toggle->value);
    ShowLook();
}

void SoundButton::ClickON() {
    if (!Settings::optionSound()) Settings::SetOptionSound(true);
    // Runs even when the option was already on, which brings a toggle that had drifted back to the
    // stored value.
    ShowOption();
}

void SoundButton::ClickOFF() {
    if (Settings::optionSound()) Settings::SetOptionSound(false);
    ShowOption();
}

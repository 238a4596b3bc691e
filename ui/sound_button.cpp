#include "ui/sound_button.h"

#include "platform/ui/ui_toggle.h"
#include "profile/settings.h"
#include "ui/settings_popup.h"

UIToggle* SoundButton::Toggle() {
    if (!on) on = GetComponent<UIToggle>();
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
    SettingsPopup::ShowToggle(*toggle, "icon_sound", "icon_sound_off");
}

void SoundButton::ToggleValueChange() {
    UIToggle* toggle = Toggle();
    if (!toggle) return;
    Settings::SetOptionSound(toggle->value);
    SettingsPopup::ShowToggle(*toggle, "icon_sound", "icon_sound_off");
}

void SoundButton::ClickON() {
    if (!Settings::optionSound()) Settings::SetOptionSound(true);
    ShowOption();
}

void SoundButton::ClickOFF() {
    if (Settings::optionSound()) Settings::SetOptionSound(false);
    ShowOption();
}

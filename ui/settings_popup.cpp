#include "ui/settings_popup.h"

#include <string>

#include "core/strings.h"
#include "platform/time.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_toggle.h"
#include "profile/settings.h"

namespace {
// On is the game's go-ahead green; off a muted slate, so that the state reads from across the room.
constexpr Vector4 kOnColor{0.18f, 0.64f, 0.30f, 1.0f};
constexpr Vector4 kOffColor{0.36f, 0.39f, 0.48f, 1.0f};

template <typename T>
T* Child(UIToggle& toggle, std::string_view suffix) {
    std::string name = toggle.gameObject().name;
    name += suffix;
    Transform* t = UIBaseScreen::FindObject(toggle.transform(), name);
    return t ? t->gameObject.GetComponent<T>() : nullptr;
}
}  // namespace

void SettingsPopup::ShowToggle(UIToggle& toggle, std::string_view iconOn, std::string_view iconOff) {
    const bool on = toggle.value;
    toggle.color = on ? kOnColor : kOffColor;
    // The pill's colour, icon and word carry the state; the toggle's own inset mark would hide the icon.
    toggle.markColor.a = 0.0f;
    if (UISprite* icon = Child<UISprite>(toggle, "Icon"))
        icon->SetSprite(on || iconOff.empty() ? iconOn : iconOff);
    if (UILabel* label = Child<UILabel>(toggle, "Label"))
        label->text = Strings::Get(on ? LanguageKey::SETTINGS_ON : LanguageKey::SETTINGS_OFF);
}

void SettingsPopup::Init() {
    reminder_ = Find<UIToggle>("ReminderButton");
    notifications_ = Find<UIToggle>("NotificationsButton");
    if (reminder_) reminder_->OnChange.Subscribe([this](bool on) { ReminderValueChange(on); });
    if (notifications_) notifications_->OnChange.Subscribe([this](bool on) { NotificationsValueChange(on); });
    if (Transform* box = FindObject(transform(), "Box")) options_.Build(gameObject(), box->gameObject);
}

bool SettingsPopup::KeyTakenThisFrame() {
    const uint64_t waited = keyWaitFrame;
    return waited != UINT64_MAX && waited + 1 >= Time::frameCount();
}

void SettingsPopup::Update() {
    options_.Update();
}

void SettingsPopup::Show() {
    UIBaseScreen::Show();
    options_.Close();
    ShowOptions();
}

void SettingsPopup::Hide() {
    // The notifications choice lasts only while it is on screen: the next opening shows the profile's.
    Settings::UpdateOptionMessagesIfNeeded();
    options_.Close();
    UIBaseScreen::Hide();
}

void SettingsPopup::ShowOptions() {
    // Set without the change events: showing an option must not store it again.
    if (reminder_) {
        reminder_->value = Settings::optionReminder();
        ShowToggle(*reminder_, "icon_check", "icon_close");
    }
    if (notifications_) {
        notifications_->value = Settings::optionMessages();
        ShowToggle(*notifications_, "icon_check", "icon_close");
    }
}

void SettingsPopup::ReminderValueChange(bool on) {
    Settings::SetOptionReminder(on);
    if (reminder_) ShowToggle(*reminder_, "icon_check", "icon_close");
}

void SettingsPopup::NotificationsValueChange(bool on) {
    Settings::SetOptionMessages(on);
    if (notifications_) ShowToggle(*notifications_, "icon_check", "icon_close");
}

#pragma once
// "SettingsPopup": the player's options, over the main menu or the paused run, and back to where it was
// opened when it closes (its close button or the back key). Sound (the SoundButton) and reminders are
// stored as soon as they change; the notifications choice is only shown while the popup is open, since
// nothing on this device sends notifications.
#include <string_view>

#include "platform/session_state.h"
#include "ui/ui_base_screen.h"

class UIToggle;

class SettingsPopup : public UIBaseScreen {
  public:
    // Set while the pause screen / the game-over screen is shown.
    static inline SessionStatic<bool> IsInPause = false;
    static inline SessionStatic<bool> IsInGameOver = false;

    void Init() override;
    void Show() override;
    void Hide() override;

    // An option toggle drawn as a coloured pill with an icon and the word On or Off (children named
    // "<toggle>Icon" and "<toggle>Label"), from its value; iconOff empty keeps the icon for both.
    static void ShowToggle(UIToggle& toggle, std::string_view iconOn, std::string_view iconOff = {});

    void ReminderValueChange(bool on);
    void NotificationsValueChange(bool on);

  private:
    void ShowOptions();

    UIToggle* reminder_ = nullptr;
    UIToggle* notifications_ = nullptr;
};

#pragma once
// "SettingsPopup": the player's options, over the main menu or the paused run, and back to where it was
// opened when it closes (its close button or the back key). Sound (the SoundButton) and reminders are
// stored as soon as they change; the notifications choice is only shown while the popup is open, since
// nothing on this device sends notifications. Its "More options" page holds the options that let more
// people play (text size, reduced motion, colour-safe, left-handed, the keys); each opening starts on the
// first page.
#include <cstdint>
#include <string_view>

#include "platform/session_state.h"
#include "ui/settings_options_page.h"
#include "ui/ui_base_screen.h"

class UIToggle;

class SettingsPopup : public UIBaseScreen {
  public:
    // Set while the pause screen / the game-over screen is shown.
    static inline SessionStatic<bool> IsInPause = false;
    static inline SessionStatic<bool> IsInGameOver = false;

    // The last frame on which a key button of the "More options" page waited for a key (or took one).
    static inline SessionStatic<uint64_t> keyWaitFrame = UINT64_MAX;
    // Whether this frame's key presses answer a key button of the settings, so the menus must not act
    // on them (Escape must not close the popup, the pause key must not pause): the page waited on this
    // frame or the one before (the menus may look at the keys before the page does).
    [[nodiscard]] static bool KeyTakenThisFrame();

    void Init() override;
    void Show() override;
    void Hide() override;
    void Update() override;
    [[nodiscard]] SettingsOptionsPage& optionsPage() { return options_; }

    // An option toggle drawn as a coloured pill with an icon and the word On or Off (children named
    // "<toggle>Icon" and "<toggle>Label"), from its value; iconOff empty keeps the icon for both.
    static void ShowToggle(UIToggle& toggle, std::string_view iconOn, std::string_view iconOff = {});

    void ReminderValueChange(bool on);
    void NotificationsValueChange(bool on);

  private:
    void ShowOptions();

    SettingsOptionsPage options_;
    UIToggle* reminder_ = nullptr;
    UIToggle* notifications_ = nullptr;
};

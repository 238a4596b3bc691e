#pragma once
// Device-level options kept outside the profile, in the preferences store: sound and reminders (read once,
// written at every change), and the notifications option as the settings screen shows it.
#include "platform/scene.h"
#include "platform/session_state.h"

class Settings : public Component {
  public:
    static constexpr int OPTION_SOUND_DEFAULT = 1;
    static constexpr int OPTION_REMINDER_DEFAULT = 0;

    void Awake() override { LoadOptionsIfNeeded(); }

    [[nodiscard]] static bool optionSound();
    // Also sets the global listener volume (1 on, 0 off) at once.
    static void SetOptionSound(bool on);
    [[nodiscard]] static bool optionReminder();
    static void SetOptionReminder(bool on);
    // The profile's notifications flag until the screen chooses a value; the choice is only shown.
    [[nodiscard]] static bool optionMessages();
    static void SetOptionMessages(bool on);
    static void UpdateOptionMessagesIfNeeded() { optionMessageDirty = false; }
    static void LoadOptionsIfNeeded();

    // Forgets what was read (tests, a new data directory).
    static void Reset();

    static inline SessionStatic<bool> optionMessageDirty = false;

  private:
    static inline SessionStatic<bool> _optionSound = true;
    static inline SessionStatic<bool> _optionReminder = false;
    static inline SessionStatic<bool> _optionsLoaded = false;
    static inline SessionStatic<bool> _optionMessages = true;
};

/*
 * Keeps the sound and reminder switches in session statics, filled from PlayerPrefs by the first
 * accessor to run and written through at each change. The messages switch takes another path: it
 * follows PlayerInfo until SetOptionMessages marks it dirty.
 */
#include "profile/settings.h"

#include "platform/audio.h"
#include "platform/prefs.h"
#include "profile/player_info.h"

void Settings::LoadOptionsIfNeeded() {
    if (_optionsLoaded) return;
    _optionSound = PlayerPrefs::GetInt("OPTION_SOUND", OPTION_SOUND_DEFAULT) != 0;
    AudioListener::SetVolume(_optionSound ? 1.0f : 0.0f);
    _optionReminder = PlayerPrefs::GetInt("OPTION_REMINDER_WITH_DEFAULT_OFF", OPTION_REMINDER_DEFAULT) != 0;
    _optionsLoaded = true;
}

bool Settings::optionSound() {
    LoadOptionsIfNeeded();
    return _optionSound;
}

void Settings::SetOptionSound(bool on) {
    LoadOptionsIfNeeded();
    _optionSound = on;
    AudioListener::SetVolume(on ? 1.0f : 0.0f);
    PlayerPrefs::SetInt("OPTION_SOUND", on ? 1 : 0);
}

bool Settings::optionReminder() {
    LoadOptionsIfNeeded();
    return _optionReminder;
}

void Settings::SetOptionReminder(bool on) {
    LoadOptionsIfNeeded();
    _optionReminder = on;
    PlayerPrefs::SetInt("OPTION_REMINDER_WITH_DEFAULT_OFF", on ? 1 : 0);
}

bool Settings::optionMessages() {
    // While not dirty, each call copies the profile's flag again; once dirty, the chosen value
    // stands.
    if (!optionMessageDirty) _optionMessages = PlayerInfo::Instance().remoteNotificationsEnabled();
    return _optionMessages;
}

void Settings::SetOptionMessages(bool on) {
    _optionMessages = on;
    optionMessageDirty = true;
}

void Settings::Reset() {
    // Clearing this makes the next accessor read the preferences again, replacing the two values
    // below.
    _optionsLoaded = false;
    optionMessageDirty = false;
    _optionSound = true;
    _optionReminder = false;
}

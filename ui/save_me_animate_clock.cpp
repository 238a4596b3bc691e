/*
 * Turns the part of the time left into a swept disc, a number and a tick sound; shownTenths_
 * carries the last number from one Set to the next.
 */
#include "ui/save_me_animate_clock.h"

#include "audio/sound_manager.h"
#include "platform/ui/number_format.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "ui/ui_base_screen.h"

void SaveMeAnimateClock::Awake() {
    if (Transform* t = UIBaseScreen::FindObject(transform(), "ClockFill"))
        clockSprite = t->gameObject.GetComponent<UISprite>();
    if (Transform* t = UIBaseScreen::FindObject(transform(), "ClockLabel"))
        timeLabel = t->gameObject.GetComponent<UILabel>();
}

void SaveMeAnimateClock::Set(float fill) {
    if (clockSprite) clockSprite->fillAmount = fill;
    // The cast drops the fraction, so 0.75 shows as 7. A full clock leaves -1 behind, so the
    // change from 10 to 9 is silent and the first tick comes with 8.
    const int tenths = static_cast<int>(fill * 10.0f);
    if (timeLabel) NumberFormat::Padded(timeLabel->text, tenths, 1);
    // A full clock is the offer appearing, not a second passing.
    if (tenths != shownTenths_ && shownTenths_ >= 0 && tenths < 10)
        SoundManager::PlayAudioClip(AudioClipInfo("saveme_tick", 0.98f, 1.02f, 0.5f, 0.6f));
    shownTenths_ = fill >= 1.0f ? -1 : tenths;
}

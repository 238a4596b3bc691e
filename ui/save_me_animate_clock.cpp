/*
 * Finds the disc and the label by name in Awake, then sets both from one fraction; a missing one
 * is skipped.
 */
#include "ui/save_me_animate_clock.h"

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
    // The cast drops the fraction: 0.57 gives 5.7 and shows 5.
    if (timeLabel) NumberFormat::Padded(timeLabel->text, static_cast<long long>(fill * 10.0f), 1);
}

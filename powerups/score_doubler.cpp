/*
 * Switches the profile's double score on at the start and off at the end or on a reset, and tracks
 * the time left as a ratio.
 */
#include "powerups/score_doubler.h"

#include "profile/player_info.h"

void ScoreDoubler::Reset() {
    PlayerInfo::Instance().SetDoubleScore(false);
}

void ScoreDoubler::StartActions() {
    PlayerInfo::Instance().SetDoubleScore(true);
    duration_ = Powerup->timeLeft;
    ratio = 1.0f;
}

void ScoreDoubler::FrameActions() {
    // With 5 of 20 seconds left the ratio is 0.25; a zero duration gives 0 instead of a division
    // by zero.
    ratio = duration_ > 0.0f ? Powerup->timeLeft / duration_ : 0.0f;
}

void ScoreDoubler::EndActions(bool) {
    PlayerInfo::Instance().SetDoubleScore(false);
    ratio = 0.0f;
}

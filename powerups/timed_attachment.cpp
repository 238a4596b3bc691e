/*
 * Runs one activation from registering its timer to EndActions, testing for the end before each
 * step's work.
 */
#include "powerups/timed_attachment.h"

#include "audio/sound_manager.h"

Routine TimedAttachment::Begin() {
    GameStats& stats = GameStats::Instance();
    Powerup = &stats.RegisterPowerup(type());
    stats.Set_pickedUpPowerups(stats.pickedUpPowerups() + 1);
    isPaused = false;
    stop = StopFlag::None;
    StartActions();
    for (;;) {
        if (stop != StopFlag::None || Powerup->timeLeft <= 0.0f) {
            // A stop request wins over a timer that ran out in the same step, so no sound plays
            // then.
            const bool timedOut = stop == StopFlag::None;
            EndActions(timedOut);
            if (timedOut) PlayPowerDown();
            co_return;
        }
        FrameActions();
        co_yield nullptr;
    }
}

void TimedAttachment::PlayPowerDown() {
    ++powerDownsPlayed;
    SoundManager::PlayAudioClip(powerDownSound);
}

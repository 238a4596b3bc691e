#pragma once
// The shape the coin magnet, the score doubler and super shoes share: an activation registers the
// power-up's timer and counts as a power-up picked up, then every step (the first included) either ends
// the attachment, when its timer has run out or it was told to stop, or does the per-frame work. The
// power-down sound plays only when the timer ran out, never when the attachment was stopped.
#include <string>

#include "audio/audio_clip_info.h"
#include "core/game_stats.h"
#include "powerups/character_attachment.h"

class TimedAttachment : public CharacterAttachment {
  public:
    using CharacterAttachment::CharacterAttachment;

    Routine Begin() override;

    // The timer of the running activation (null before the first one). Stays valid for the run
    // statistics' life and always reads this power-up's own timer.
    ActiveProp* Powerup = nullptr;
    AudioClipInfo powerDownSound{"powerup_down", 0.95f, 1.05f, 0.6f, 0.7f};
    // Times the power-down sound was played (diagnostics and tests; sound itself may be absent).
    int powerDownsPlayed = 0;

  protected:
    virtual void StartActions() {}
    virtual void FrameActions() {}
    // timedOut: the timer ran out (as against a stop request).
    virtual void EndActions(bool timedOut) { (void)timedOut; }
    void PlayPowerDown();
};

#pragma once
// The score doubler: doubles the player's score multiplier while it runs.
#include "powerups/timed_attachment.h"

class ScoreDoubler : public TimedAttachment {
  public:
    ScoreDoubler() : TimedAttachment(PropType::doubleMultiplier) {}
    // The restart sets the doubling again.
    void Reset() override;

    // Fraction of the timer left, 1 to 0, for the in-run display.
    float ratio = 0.0f;

  protected:
    void StartActions() override;
    void FrameActions() override;
    void EndActions(bool timedOut) override;

  private:
    float duration_ = 0.0f;  // the activation's full time, seconds
};

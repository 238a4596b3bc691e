#pragma once
// The score doubler: doubles the score multiplier while it runs.
#include "powerups/character_attachment.h"

class ScoreDoubler : public CharacterAttachment {
  public:
    ScoreDoubler() : CharacterAttachment(PropType::doubleMultiplier) {}
    Routine Begin() override { co_return; }

    // Fraction of the timer left, 1 to 0, for the in-run display.
    float ratio = 0.0f;
};

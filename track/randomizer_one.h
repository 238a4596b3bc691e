#pragma once
// Shows exactly one of its direct children, drawn uniformly each time its piece is laid.
#include "track/randomizer.h"

class RandomizerOne : public Randomizer {
  public:
    void PerformRandomizer(std::vector<GameObject*>& objects) override;
};

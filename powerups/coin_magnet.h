#pragma once
// The coin magnet: pulls the coins of the lanes around the runner in while it runs.
#include "powerups/character_attachment.h"

class CoinMagnet : public CharacterAttachment {
  public:
    CoinMagnet() : CharacterAttachment(PropType::coinmagnet) {}
    Routine Begin() override { co_return; }

    bool isActive = false;
};

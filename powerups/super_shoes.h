#pragma once
// The super-shoes power-up: higher jumps while it runs.
#include "powerups/character_attachment.h"

class SuperShoes : public CharacterAttachment {
  public:
    void StopUse() { isActive = false; }
};

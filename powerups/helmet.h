#pragma once
// The helmet board: absorbs one crash while it runs; its abilities come with the helmet catalogue.
#include "platform/event.h"
#include "powerups/character_attachment.h"

class Helmet : public CharacterAttachment {
  public:
    bool isJumper = false, isGlider = false, isHover = false, isTeleport = false;
    bool available = true;
    void ResetAvailability() { available = true; }
    Event<> OnJumpFromWater;
};

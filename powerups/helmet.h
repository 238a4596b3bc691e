#pragma once
// The helmet board: absorbs one crash while it runs; its abilities come with the helmet catalogue.
#include "platform/event.h"
#include "powerups/character_attachment.h"

class Helmet : public CharacterAttachment {
  public:
    Helmet() : CharacterAttachment(PropType::helmet) {}
    Routine Begin() override { co_return; }
    [[nodiscard]] bool ShouldPauseInFlypack() const override { return true; }

    bool isActive = false;
    bool isJumper = false, isGlider = false, isHover = false, isTeleport = false;
    bool available = true;
    void ResetAvailability() { available = true; }
    Event<> OnJumpFromWater;
};

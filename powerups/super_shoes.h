#pragma once
// The super-shoes power-up: higher jumps while it runs.
#include "powerups/character_attachment.h"

class SuperShoes : public CharacterAttachment {
  public:
    SuperShoes() : CharacterAttachment(PropType::supershoes) {}
    Routine Begin() override { co_return; }
    [[nodiscard]] bool ShouldPauseInFlypack() const override { return true; }

    bool isActive = false;
    void StopUse() { isActive = false; }
};

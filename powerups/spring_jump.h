#pragma once
// The spring jump's high arc as a run state. Until it arrives the state hands control back to running.
#include "catalogues/prop_type.h"
#include "core/character_state.h"

class SpringJump : public CharacterState {
  public:
    static SpringJump* Instance() { return SceneSingleton<SpringJump>::Get(); }
    Routine Begin() override;

    PropType powerType = PropType::springJump;
    bool WillShowPickup = false;
    bool isActive = false;
    void ReleaseCoins() {}
};

#pragma once
// Jetpack flight and headstarts as a run state. Until flight arrives the state hands control straight
// back to running.
#include "catalogues/prop_type.h"
#include "core/character_state.h"

class Flypack : public CharacterState {
  public:
    static Flypack* Instance() { return SceneSingleton<Flypack>::Get(); }
    Routine Begin() override;
    [[nodiscard]] bool PauseActiveModifiers() const override { return true; }

    bool headStart = false;
    PropType powerType = PropType::flypack;
    int TurboHeadstart = 0;
    bool CanActivateLongHeadstart = false;
    void ActivateLongHeadstart() { ++TurboHeadstart; }
    void ResetTurboHeadstart() { TurboHeadstart = 0; }
    void ReleaseCoins() {}
};

#pragma once
// Base of the run states that drive the character (running, jetpack flight, spring jump).
#include "core/swipe.h"
#include "platform/routine.h"
#include "platform/scene.h"

class CharacterState : public Component {
  public:
    // The routine that drives the character while this state is active.
    virtual Routine Begin();
    virtual void HandleCriticalHit(bool isShake) {}
    virtual void HandleDoubleTap() {}
    virtual void HandleSwipe(SwipeDir swipeDir) {}
    // Whether timed power-ups stand still while this state is active.
    [[nodiscard]] virtual bool PauseActiveModifiers() const { return false; }
};

#pragma once
// Turns the character's notifications (jumps, rolls, lane changes, passes, crashes, stumbles) into the
// run's counters.
#include "platform/scene.h"

class Character;
class GameStats;

class CharacterStats : public Component {
  public:
    void Start() override;

  private:
    Character* character_ = nullptr;
    GameStats* stats_ = nullptr;
    bool subscribed_ = false;
};

#pragma once
// Super shoes: higher jumps while they run, with the long magnet on. They stand still in flight.
#include "platform/event.h"
#include "platform/session_state.h"
#include "powerups/timed_attachment.h"

class Character;
class LongMagnet;

class SuperShoes : public TimedAttachment {
  public:
    SuperShoes() : TimedAttachment(PropType::supershoes) {}
    [[nodiscard]] static SuperShoes* Instance();
    void Reset() override { isPaused = false; }

    // The menu sequence takes the shoes off without waiting for their routine.
    void StopUse() { isActive = false; }

    bool isActive = false;
    // Seconds the shoes have run without a break; back to 0 when they end.
    float timeActiveInARow = 0.0f;
    Character* character = nullptr;
    LongMagnet* longMagnet = nullptr;

    // Raised every stepped frame while the shoes run.
    static inline SessionStatic<Event<>> OnSupershoesTimeActiveChange;
    Event<> OnSwitchToSuperShoes;
    Event<> SuperShoesOnStop;

  protected:
    void StartActions() override;
    void FrameActions() override;
    void EndActions(bool timedOut) override;

  private:
    void Bind();
};

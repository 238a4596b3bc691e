#pragma once
// A timed power-up carried by the character (coin magnet, score doubler, super shoes, helmet board).
// Each runs as one stepped routine advanced by the attachment collection once per frame.
#include "platform/routine.h"

class CharacterAttachment {
  public:
    enum class StopFlag { DontStop, Stop, StopSilent };
    virtual ~CharacterAttachment() = default;
    bool isActive = false;
    bool pauseInFlypackMode = false;
    StopFlag Stop = StopFlag::DontStop;
    virtual Routine Begin() { co_return; }
};

#pragma once
// A timed power-up carried by the character (coin magnet, score doubler, super shoes, helmet board).
// Each runs as one stepped routine that the attachment collection advances once per frame while the
// attachment is active and not paused. The routine ends itself when its power-up timer runs out or when
// it is told to stop.
#include "catalogues/prop_type.h"
#include "platform/routine.h"

class CharacterAttachment {
  public:
    enum class StopFlag { None = 0, Stop = 1, StopSilent = 2 };

    explicit CharacterAttachment(PropType type) : type_(type) {}
    virtual ~CharacterAttachment() = default;
    CharacterAttachment(const CharacterAttachment&) = delete;
    CharacterAttachment& operator=(const CharacterAttachment&) = delete;

    // The routine of one activation. Base: waits one frame and ends.
    virtual Routine Begin();
    virtual void Pause() { isPaused = true; }
    // Called before an attachment that is already active is started again.
    virtual void Reset() {}
    virtual void Resume() { isPaused = false; }
    // Super shoes and the board must not run while a jetpack or spring jump flies. Base: as the kind's
    // registration says (attachment_kinds.cpp), so that its timer and its routine stand still together.
    [[nodiscard]] virtual bool ShouldPauseInFlypack() const;

    // The power-up whose timer this attachment reads.
    [[nodiscard]] PropType type() const { return type_; }

    bool isPaused = false;
    Routine current;
    StopFlag stop = StopFlag::None;

  private:
    PropType type_;
};

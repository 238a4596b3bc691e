#pragma once
// powerups/ belongs to the run layer (with core/, character/, track/, presentation/): the power-ups are
// run states and attachments of the runner, stepped by the run controller. It may include that layer and
// the layers below it (progression, profile, catalogues, text, audio, store, platform); never ui/ or app/.
//
// The run's timed power-ups, each a stepped routine advanced once per frame by the run controller.
#include <vector>

#include "powerups/helmet.h"
#include "powerups/super_shoes.h"

class CharacterAttachmentCollection {
  public:
    CharacterAttachmentCollection();
    void Update();
    [[nodiscard]] bool IsActive(const CharacterAttachment& attachment) const { return attachment.isActive; }
    void Add(CharacterAttachment& attachment);
    void StopAll();
    void StopAllSilent();

    Helmet& helmet() { return helmet_; }
    SuperShoes& superShoes() { return superShoes_; }

  private:
    struct Running {
        CharacterAttachment* attachment;
        Routine routine;
    };
    Helmet helmet_;
    SuperShoes superShoes_;
    std::vector<Running> running_;
};

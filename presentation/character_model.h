#pragma once
// presentation/ belongs to the run layer (with core/, character/, track/, powerups/): the character's
// model, pose and animation, pickup effects and scene decor follow the run, and the run's timing reads
// them (a roll ends with its clip). No drawing happens here (that is the backend). It may include the run
// layer and the layers below it (progression, profile, catalogues, text, audio, store, platform); never
// ui/ or app/.
//
// The character's visible model: its parts and blob shadow.
#include "platform/rendering.h"
#include "platform/scene.h"

class CharacterModel : public Component {
  public:
    MeshRenderer* blobShadow = nullptr;
    void Awake() override;
};

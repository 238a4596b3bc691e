#pragma once
// The character's visible model: its parts and blob shadow.
#include "platform/rendering.h"
#include "platform/scene.h"

class CharacterModel : public Component {
  public:
    MeshRenderer* blobShadow = nullptr;
    void Awake() override;
};

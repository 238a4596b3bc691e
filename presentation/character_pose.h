#pragma once
// Poses the character's box-built model from its animation state: a run cycle of swinging arms and legs,
// a tucked jump, a squashed roll, a stumble wobble and a breathing idle in the menu. Presentation only:
// nothing in the run reads it.
#include "platform/scene.h"

class Animation;

class CharacterPose : public Component {
  public:
    void Start() override;
    void LateUpdate() override;

  private:
    Animation* animation_ = nullptr;
    Transform* legL_ = nullptr;
    Transform* legR_ = nullptr;
    Transform* armL_ = nullptr;
    Transform* armR_ = nullptr;
    Transform* body_ = nullptr;
    float phase_ = 0.0f;
};

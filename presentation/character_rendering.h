#pragma once
// Presentation of the character: finds the model's animation component for the run controller.
#include "platform/animation.h"
#include "platform/scene.h"

class CharacterRendering : public Component {
  public:
    static CharacterRendering* Instance() { return SceneSingleton<CharacterRendering>::Get(); }
    void Initialize();
    [[nodiscard]] Animation* characterAnimation() const { return animation_; }

  private:
    Animation* animation_ = nullptr;
    bool initialized_ = false;
};

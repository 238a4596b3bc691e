#pragma once
// The character's idle rummaging in the top menu.
#include "platform/scene.h"

class TopMenuAnimations : public Component {
  public:
    void StartPlayIdleRummagesAnimation() { playing = true; }
    void StopPlayIdleRummagesAnimation() { playing = false; }
    bool playing = false;
};

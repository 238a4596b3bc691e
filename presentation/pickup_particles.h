#pragma once
// The character's pickup flashes; the coin effect sits at a fixed offset from the character.
#include "platform/scene.h"

class PickupParticles : public Component {
public:
    static inline Vector3 coinEfxOffset{0.0f, 6.0f, 2.0f};
    Transform* coinEfx = nullptr;
};

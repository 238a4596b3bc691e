#pragma once
// Mirrors its children's layout across the node's own x origin on about half of its piece's layings.
#include <vector>

#include "platform/scene.h"

class Mirror : public Component {
  public:
    void Awake() override;
    void OnActivate();

    std::vector<Transform*> children;
};

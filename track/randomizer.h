#pragma once
// Base of the selector nodes of a track piece: each time the piece is laid, a selector decides which of
// its children show; the ones it does not choose are switched off.
#include <vector>

#include "platform/scene.h"

class Randomizer : public Component {
  public:
    // Appends the chosen children to objects (the randomizer pass visits them next) and switches the
    // others off.
    virtual void PerformRandomizer(std::vector<GameObject*>& objects) = 0;
    // Power-up spawn points are served after everything else is switched on, nearest first.
    [[nodiscard]] virtual bool IsSpawnPoint() const { return false; }
    // Nothing under a selector shows before the piece's first pass.
    void InitializeRandomizer();
};

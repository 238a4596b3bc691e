#pragma once
// Shows exactly one object of its target list, drawn uniformly each time its piece is laid. Targets are
// scene paths below the node (or below its parent), so one selector can choose among objects that are
// not its own children.
#include <string>
#include <vector>

#include "platform/scene_loader.h"
#include "track/randomizer.h"

class RandomizerTarget : public Randomizer, public SceneLoadable {
  public:
    void LoadFields(const SceneFields& fields) override;
    void Awake() override;
    void PerformRandomizer(std::vector<GameObject*>& objects) override;

    std::vector<GameObject*> Targets;

  private:
    std::vector<std::string> targetPaths_;
};

#pragma once
// Shows one of its children chosen by a fixed table per 3000-unit stretch of the run, so that every hold
// node in a stretch agrees (a lane kept free, a theme kept). Each run starts at a random place of the
// table.
#include <array>
#include <string>
#include <vector>

#include "platform/scene_loader.h"
#include "platform/session_state.h"
#include "track/randomizer.h"

class RandomizerHold : public Randomizer, public SceneLoadable {
  public:
    void LoadFields(const SceneFields& fields) override;
    void Awake() override;
    void PerformRandomizer(std::vector<GameObject*>& objects) override;

    // Draws the run's offset into the table.
    static void Initialize();
    // The table entry for a node at world z (negative z included).
    [[nodiscard]] static int ChoiceAt(float worldZ);

    static inline SessionStatic<int> startIndex = 0;
    static inline SessionStatic<float> distance = 3000.0f;
    static constexpr std::array<int, 21> randomIndices{0, 1, 2, 3, 0, 4, 5, 1, 0, 2, 4,
                                                       1, 3, 2, 0, 5, 1, 0, 3, 1, 3};
    // The nodes to choose among; the direct children when the scene names none.
    std::vector<GameObject*> children;

  private:
    std::vector<std::string> childPaths_;
};

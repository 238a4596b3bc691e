/*
 * Picks a child by looking up the node's z in a table shared by all nodes of this kind. Initialize
 * must draw the offset before a run's pieces are laid, or the previous one stays in use.
 */
#include "track/randomizer_hold.h"

#include <cmath>

#include "platform/log.h"
#include "platform/random.h"

void RandomizerHold::LoadFields(const SceneFields& f) {
    if (!f.Has("children")) return;
    for (const auto& path : f.json()["children"])
        if (path.is_string()) childPaths_.push_back(path.get<std::string>());
}

void RandomizerHold::Awake() {
    if (childPaths_.empty()) {
        for (Transform* child : transform().children()) children.push_back(&child->gameObject);
        return;
    }
    for (const std::string& path : childPaths_) {
        if (Transform* t = transform().Find(path))
            children.push_back(&t->gameObject);
        else
            Log::Error("RandomizerHold '" + gameObject().name + "': no child '" + path + "'");
    }
}

void RandomizerHold::Initialize() {
    startIndex = Random::Range(0, static_cast<int>(randomIndices.size()));
}

// With startIndex 5, z 7500 lies in block 2, so the entry is (2 + 10) % 21 = 12, which holds 3.
// With startIndex 0, z -1500 lies in block -1, which folds to entry 20.
int RandomizerHold::ChoiceAt(float worldZ) {
    const int n = static_cast<int>(randomIndices.size());
    const long long block = static_cast<long long>(std::floor(worldZ / distance));
    // C++'s remainder keeps the sign of a negative block; fold it back into the table.
    int r = static_cast<int>((block + 2LL * startIndex) % n);
    if (r < 0) r += n;
    return randomIndices[static_cast<size_t>(r)];
}

// If the table's choice is beyond the last child, all the children are switched off.
void RandomizerHold::PerformRandomizer(std::vector<GameObject*>& objects) {
    const int chosen = ChoiceAt(transform().position().z);
    for (size_t i = 0; i < children.size(); ++i) {
        if (static_cast<int>(i) == chosen)
            objects.push_back(children[i]);
        else
            children[i]->SetActive(false);
    }
}

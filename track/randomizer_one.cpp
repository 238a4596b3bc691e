#include "track/randomizer_one.h"

#include "platform/random.h"

void RandomizerOne::PerformRandomizer(std::vector<GameObject*>& objects) {
    const auto& children = transform().children();
    const int n = static_cast<int>(children.size());
    // A selector without children chooses nothing (no draw from an empty range).
    if (n == 0) return;
    const int k = Random::Range(0, n);
    for (int i = 0; i < n; ++i) {
        GameObject& child = children[static_cast<size_t>(i)]->gameObject;
        if (i == k)
            objects.push_back(&child);
        else
            child.SetActive(false);
    }
}

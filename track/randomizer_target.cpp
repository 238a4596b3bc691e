/*
 * Resolves a list of paths to objects once, then draws one of them per pass. LoadFields has to run
 * before Awake, which reads the paths it stored.
 */
#include "track/randomizer_target.h"

#include "platform/log.h"
#include "platform/random.h"

void RandomizerTarget::LoadFields(const SceneFields& f) {
    if (!f.Has("Targets")) return;
    const auto& list = f.json()["Targets"];
    if (!list.is_array()) {
        Log::Error(f.context() + ": 'Targets' should be a list of object paths");
        return;
    }
    for (const auto& path : list)
        if (path.is_string()) targetPaths_.push_back(path.get<std::string>());
}

// The node's own subtree is searched first, the parent's only if that fails. A path found in
// neither is logged and left out, so the draw covers resolved targets only.
void RandomizerTarget::Awake() {
    for (const std::string& path : targetPaths_) {
        Transform* t = transform().Find(path);
        if (!t && transform().parent()) t = transform().parent()->Find(path);
        if (t)
            Targets.push_back(&t->gameObject);
        else
            Log::Error("RandomizerTarget '" + gameObject().name + "': no target '" + path + "'");
    }
}

void RandomizerTarget::PerformRandomizer(std::vector<GameObject*>& objects) {
    const int n = static_cast<int>(Targets.size());
    if (n == 0) return;  // nothing to draw from
    const int k = Random::Range(0, n);
    for (int i = 0; i < n; ++i) {
        GameObject* target = Targets[static_cast<size_t>(i)];
        if (i == k)
            objects.push_back(target);
        else
            target->SetActive(false);
    }
}
